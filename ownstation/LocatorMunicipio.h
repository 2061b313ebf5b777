#pragma once
// The locator of a Spanish municipality or town from Municip.mdb.

#include <QString>

namespace ownstation {

// For a Spanish station (`prefijoPais` "EA") only: `nombre` comes back upper
// case; `locator` := the six-character locator of the first row of that name
// (of the province, when `provincia` is one), empty when there is none or the
// row has no position. For any other station nothing changes. Throws
// db::Error when Municip.mdb cannot be read.
void LocatorMunicipio(const QString &rutaMunicipios, const QString &prefijoPais, QString &nombre,
                      QString &locator, const QString &provincia, bool esMunicipio);

} // namespace ownstation
