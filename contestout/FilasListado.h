#pragma once
// The work tables as plain records for the file writers: the rows of
// `Listados` in the order they were appended and the totals of `Resumen`.

#include <QDate>
#include <QString>

#include <vector>

namespace db { class Database; }

namespace contestout {

// One row of Listados. Texts hold "" for Null; a blank (page-filling) row
// has an empty `indicativo`.
struct FilaListado {
    qint64 numeroQso = 0;
    QString base, horaQso, indicativo, operador, provincia, banda, modo;
    QDate fechaQso;
    QString rsEnviado, rsRecibido, concurso, literalRecibido, qraLocatorRecibido, numeralRecibido;
    QString literalEnviado, qraLocatorEnviado, numeralEnviado;
    QString multiplicador, duplicado, qslManager, notas, kmDistancia, dxcc, barra, continente, waz, itu;
    QDate fechaEnvioQsl, fechaReciboQsl;
};

struct TotalesResumen {
    qint64 qsos = 0;     // sum of NumeroQsos
    qint64 puntos = 0;   // sum of Puntos
    qint64 multi = 0;    // sum of Multi
    qint64 duplicados = 0;      // sum of Duplicados
    double maximaDistancia = 0; // greatest MaximaDistancia
    QString msgHojaResumen;   // of the first row
};

std::vector<FilaListado> LeeListados(db::Database &libro);
TotalesResumen LeeResumen(db::Database &libro);

// The worked call: Indicativo joined with its Barra.
QString IndicativoFila(const FilaListado &f);
// Removes the first "-" of a text and the character after it.
QString QuitaGuionYSiguiente(QString texto);

} // namespace contestout
