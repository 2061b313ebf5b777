#pragma once
// The report templates of the ten predefined label sheets, written from the
// sheet table by tools/etiquetas into data/informes/: "EtiqQsl1" to
// "EtiqQsl0" (one QSO per label), "EQslV1" to "EQslV0" (several QSOs) and
// "EtiqDir1" to "EtiqDir0" (addresses).

#include <QByteArray>
#include <QString>

#include <vector>

namespace etiquetas {

struct PlantillaEtiquetas {
    QString nombre;      // key in the report store, without ".rpt"
    QByteArray json;     // the template text
};

// The thirty templates, QSL first, then several-QSO, then addresses, formats 1 to 10.
std::vector<PlantillaEtiquetas> plantillasEtiquetas();

} // namespace etiquetas
