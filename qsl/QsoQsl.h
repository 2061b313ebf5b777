#pragma once
// One QSO of a QSL run as the outputs read it, and the texts every card,
// label and eQSL record builds from it: the worked call, the own operating
// call, the band with its propagation mark, the contest figures.

#include <QDate>
#include <QString>

namespace callsigns {
class ContextoPaises;
}
namespace db {
class Recordset;
}

namespace qsl {

struct QsoQsl {
    qint64 numeroQso = 0;
    QString base, indicativo, barra, banda, modo, horaQso, rsEnviado, qsoVia, concurso;
    QString numeralEnviado, numeralRecibido, literalEnviado, puntosEnviados;
    QString qslManager, notas, satelite, entradaSat, salidaSat;
    QString locatorRecibido, locatorEnviado, indicativoPropio;
    QDate fechaQso;   // null when the QSO has none
};

// Reads the rows of ConsultaQsl, the fields found once by their names; an
// empty field reads as empty text.
class LectorQsoQsl {
public:
    explicit LectorQsoQsl(const db::Recordset &consulta);
    QsoQsl lee(const db::Recordset &fila) const;

private:
    int o_[22];
    int fecha_ = -1;
};

// The worked call: the designator joined by UneIndicativoBarra, then the
// first "-" and the character after it dropped.
// A QSO's date as cards and labels print it, "dd-MM-yy" (empty for no
// date): by hand for the years a log holds, the text QDate::toString gives.
QString fechaCorta(const QDate &fecha);

QString indicativoTrabajado(const QString &indicativo, const QString &barra);

// The own call the station used: IndicativoPropio, else the book's call,
// composed with the QSO's situation.
QString indicativoOperativo(callsigns::ContextoPaises &paises, const QsoQsl &q, const QString &indicativoLibro);

// The three outputs that write the band with its propagation mark.
enum class SoporteBanda {
    Tarjeta,   // standard card and label queue: uplink "/" downlink "-" satellite
    Usuario,   // user card: uplink "/" downlink " (SAT)"
};
QString textoBanda(const QsoQsl &q, SoporteBanda soporte);

// The contest row's figures of the standard card: serial and points as
// "0000" with "----" for empty or zero, letters "-" as "----".
struct CifrasConcurso {
    QString numeral, literal, puntos;
};
CifrasConcurso cifrasConcurso(const QsoQsl &q);

} // namespace qsl
