#pragma once
// One contest definition: a row of table Concursos. Positions 0 to 80 and
// 126 to 131 are texts handled by position (the editor's boxes, the contest
// log's copy); positions 81 to 125 are the named option flags. The editor,
// the contest log and the scoring all read this one type.

#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>

namespace db { class Recordset; }

namespace contestdefs {

constexpr int kPosiciones = 132;

// Positions the program names (the others are read by number).
enum Posicion : int {
    pNumeroOrden = 0, pConcurso = 1, pEdicion = 2, pModoTrabajo = 3, pManagerConcurso = 4,
    pDesdeDia = 5, pDesdeHora = 6, pHastaDia = 7, pHastaHora = 8,
    pPrimeraBanda = 9,          // 9 to 22: band allowed, "SI"/"NO"
    pPrimerModo = 23,           // 23 to 34: AM, CW, USB, LSB, SSB, FM, RTTY, Packet, user modes 1-4
    pEnviaNumeral = 35, pEnviaLocator = 36, pEnviaLetras = 37, pEnviaPuntos = 38,
    pRecibeNumeral = 39, pRecibeLocator = 40, pRecibeLetras = 41, pRecibePuntos = 42,
    pRepetirEstacion = 43, pHorasRepeticion = 44, pLetrasEnviar = 45, pNumeral = 46,
    pUsaMultiplicadores = 47, pLocatorConcurso = 48, pSeccionConcurso = 49,
    pSituacionFija = 50, pSituacionPortable = 51, pPrefijoPortable = 52, pSituacionMovil = 53,
    pCategoriaMonoOperador = 54, pCategoriaUnaBanda = 55, pCategoriaTodaBanda = 56,
    pCategoriaMultiOperador = 57, pCategoriaUnTransmisor = 58, pCategoriaMultiTransmisor = 59,
    pComentarioResumen = 60,
    pPrimerosPuntos = 61,       // 61 to 78: points by band, same and other continent
    pPuntosAEnviar = 79, pPuntosMismoPais = 80,
    pPrimerOpcion = 81,         // 81 to 125: named flags
    pModoNuevoUser5 = 126,      // 126 to 131: user modes 5 to 10
};

// Mode check box i (0 to 17) is kept at this position.
constexpr int posicionModo(int i) { return i < 12 ? pPrimerModo + i : 114 + i; }
// Whether position i is one the boxes and CamposConcurso carry.
constexpr bool esPosicionTexto(int i) { return (i >= 0 && i <= 80) || (i >= 126 && i < kPosiciones); }

// The option flags of a definition, one per check box or option of the
// editor. The stored field has the same name except CadaSubfijo
// (PorCadaSubfijo) and CQPorDia (CqPorDia).
enum class Opcion : int {
    CadaBanda, CadaDia, CadaModo,
    CadaPais, CadaPrefijo, CadaSubfijo, CadaProv, CadaDistrito, CadaCq, Otros,
    PaisPorBanda, PrefijoPorBanda, SubfijoPorBanda, ProvPorBanda, DistritoPorBanda, CqPorBanda, OtrosPorBanda,
    PaisPorDia, PrefijoPorDia, SufijoPorDia, ProvPorDia, DistritoPorDia, CQPorDia, OtrosPorDia,
    PaisPorModo, PrefijoPorModo, SufijoPorModo, ProvPorModo, DistritoPorModo, CqPorModo, OtrosPorModo,
    ExcluirPais, ExcluirPrefijo, ExcluirProv, ExcluirDistrito, ExcluirCq,
    GestionManualMult, GestionManualPuntos, LiteralFijo, LiteralVariable,
};
constexpr int kOpciones = int(Opcion::LiteralVariable) + 1;

// Name of the control, and of the stored field.
QString nombreControl(Opcion o);
QString nombreCampo(Opcion o);

const QStringList &camposSubfijo();

struct Concurso {
    std::array<QString, kPosiciones> texto;   // 81 to 125 stay empty
    std::array<bool, kOpciones> opcion{};
    std::array<bool, 5> subfijo{};

    QString &operator[](int i) { return texto.at(size_t(i)); }
    const QString &operator[](int i) const { return texto.at(size_t(i)); }
    bool &o(Opcion op) { return opcion.at(size_t(op)); }
    bool o(Opcion op) const { return opcion.at(size_t(op)); }
    bool si(int i) const { return texto.at(size_t(i)) == QLatin1String("SI"); }
    qint64 numero() const { return texto[pNumeroOrden].toLongLong(); }

    // The 132 texts as the contest log copies them (CamposConcurso).
    QStringList campos() const;
    // The prefix or district of a portable operation (setting 52) as the own
    // call is made from it: an operator may write it with the "/" that parts it
    // from the call ("EA8/" is the prefix EA8); a "/" before it stays.
    QString prefijoPortable() const;
};

// The row the recordset is on. Dates read as "dd-mm-yyyy", -1 at position 80
// as "-1" (the editor shows it as "-"), Null as empty.
Concurso LeeConcurso(const db::Recordset &rs);

// Writes positions 0 to 80 and 126 to 131, the suffix flags and the option
// flags into the row being added or edited (the caller updates it). A blank
// number is stored as 0, "-" at position 80 as -1, a blank date as Null.
// Throws db::Error for a value its field refuses.
void EscribeConcurso(db::Recordset &rs, const Concurso &c);

} // namespace contestdefs
