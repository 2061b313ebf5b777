#pragma once
// EDI ("REG1TEST") files of a V-UHF contest, one per band: header, remarks
// and one record per listed QSO (duplicates listed, not counted).

#include "contestout/EscritorCabrillo.h"
#include "contestout/FilasListado.h"

#include "contestdefs/Concurso.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace db {
class Database;
class FilasIlegibles;
}

namespace contestout {

// The lowest QSO number of the contest for each (Dxcc, band), duplicates
// included; read in one pass over the contest's QSOs.
class PrimerosPaisBanda {
public:
    PrimerosPaisBanda() = default;
    // The QSOs that cannot be read are left out and counted in `ilegibles`.
    PrimerosPaisBanda(db::Database &libro, const QString &concurso, const QString &edicion,
                      db::FilasIlegibles &ilegibles);
    // `PaisNuevoEnBanda`: no QSO of the contest with that entity on that band
    // has a smaller number.
    bool paisNuevoEnBanda(const QString &dxcc, const QString &banda, qint64 numeroQso) const;

private:
    std::map<std::pair<QString, QString>, qint64> primeros_;
};

// "PBand=": the REG1TEST label of the band from 50 MHz up ("50 MHz", "70 MHz",
// "144 MHz" ... "1.3 GHz", "2.3 GHz" ... "248 GHz"); empty for an HF band and
// for any caption outside the bands a REG1TEST file names.
QString EtiquetaBandaEdi(const QString &banda);
// "PCall=" from contest settings 50 to 53.
QString LlamadaEstacionEdi(const contestdefs::Concurso &c, const QString &propio);
// Own call + "-" + band + ".edi", with setting 49 and "_" before it for "ALPE-ADRIA VHF".
QString NombreFicheroEdi(const contestdefs::Concurso &c, const QString &propio, const QString &banda);
QString ModoEdi(const QString &modo);
// "TDate=": the contest's first and last day as "yyyymmdd;yyyymmdd"; empty
// when either date is missing.
QString FechasEdi(const contestdefs::Concurso &c);

QByteArray TextoEdi(const contestdefs::Concurso &c, const EstacionSalida &e, const QString &banda,
                    const TotalesResumen &resumen, const std::vector<FilaListado> &filas,
                    const PrimerosPaisBanda &primeros);

} // namespace contestout
