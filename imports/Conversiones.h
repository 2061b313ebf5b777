#pragma once
// How the log imports turn a foreign log's texts into this program's values:
// call and designator, band and mode captions (with the operator's remembered
// answers), times, QSO and QSL dates, the province plates and the field pairs
// of the import window.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <optional>

namespace imports {

// Splits a call with a designator (exact, case-sensitive): nothing after the
// "/" counts as "P"; "P", "M", "MM", "MA" and "QRP" after it become the
// designator "/P" … ; a number after it becomes "/P"; otherwise the longer
// part is the call and the shorter one a prefix designator ("EA8/"), the part
// after the "/" winning a tie. A shorter part after the call whose prefix form
// names no country (`nombraPais` of "A/G4BRA" false) stays after the call
// instead ("G4BRA/A": "/A"). A second "/" and what follows it are dropped.
// An empty call or one without "/" leaves `barra` empty.
void AdaptaIndicativo(QString &indicativo, QString &barra, const std::function<bool(const QString &)> &nombraPais);

// The Spanish vehicle-plate province table, slots 1 to 52 ("AV-AVILA" …,
// "OU-OR-ORENSE"); slot 0 is empty.
const std::array<QString, 53> &TablaMatriculas();
// A plate code (exact case, only the code before the first "-") becomes the
// province name; false leaves `provincia` unchanged.
bool AjustaMatriculaConProvincia(QString &provincia);

// Splits a pair item "CALL=Indicativo" at its first "=".
void SeparaEquivalencia(const QString &par, QString &origen, QString &destino);

// Asks the operator which caption a foreign text stands for: the position in
// `captions` of the choice, or -1 when the question closed without one.
using Pregunta = std::function<int(const QString &texto, const QStringList &captions)>;

// A foreign band text as one of the 14 band captions of the Banda row
// (`bandas`), by the fixed rules, then by the remembered answers in
// `equivalencias` (exact text), then by asking once; a text nothing turns
// into a caption, and an empty text, stay as they are.
void ConvierteBandaImportada(QString &banda, const QStringList &bandas, std::array<QString, 15> &equivalencias,
                             const Pregunta &pregunta);
// The fixed rules alone: the caption, or nothing when no rule knows the text.
std::optional<QString> BandaPorRegla(const QString &banda);

// A foreign mode text as one of the 12 mode captions (`modos`, fields 14 to
// 25 of the Banda row): a caption equal to the text in upper case, then the
// remembered answers (compared in upper case), then asking once; otherwise,
// and for an empty text, the text stays as imported.
void ConvierteModoImportado(QString &modo, const QStringList &modos, std::array<QString, 12> &equivalencias,
                            const Pregunta &pregunta);

// "hh:mm" from a time as foreign logs write it: "1230" → "12:30", "9:05" →
// "09:05", "12" → "12:00", three digits alone as H:MM ("930" → "09:30"),
// empty → "00:00". No range check.
QString NormalizaHoraImportada(const QVariant &valor);

// The date a QSO-date value stands for (a date, or a text NormalizaFecha
// accepts); nothing when it is none.
std::optional<QDate> FechaImportada(const QVariant &valor);

// A QSL mark or date: a text starting with "S" (trimmed, any case) is
// `hoy`, one starting with "N" or that is no date is empty (Null); a date
// gives itself. Only called for a value that is not empty.
QVariant FechaQslImportada(const QVariant &valor, const QDate &hoy);

// The text form of an imported value: dates "dd/MM/yyyy", logicals "S"/"N",
// numbers without padding; Null is "". A text holds what a box would take of
// it: its printable characters, a run of line breaks and tabs one blank
// (caracteres::SoloImprimible). Every importer takes its texts through here.
QString TextoImportado(const QVariant &valor);
// The same for a memo, which keeps its line breaks (caracteres::SoloImprimibleEnLineas).
QString TextoImportadoEnLineas(const QVariant &valor);
// A value of another program's file as a field of ours takes it: a text as
// TextoImportado (a memo's as TextoImportadoEnLineas), anything else as it is.
QVariant ValorImportado(const QVariant &valor, bool memo);

// The fill of a run's progress panel after `hechos` of `total` records: the
// nearest whole percentage (2 of 3 shows 67); 0 for an empty source.
int PorcentajeProgreso(qint64 hechos, qint64 total);

} // namespace imports
