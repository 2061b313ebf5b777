#pragma once
// The card of a callsign in the stations guide, as the own-station boxes show it.

#include <QString>
#include <QStringList>

#include <optional>

namespace ownstation {

// Fields 0 to 9 of the guide card of `indicativo` in the stations guide
// `rutaEstaciones` (call, operator, locator, municipality, "postal code-town",
// P.O. box, street, country, province, telephone); nullopt when the guide has
// no card. Nothing is written. Throws db::Error when the guide cannot be read.
std::optional<QStringList> FichaDeGuia(const QString &rutaEstaciones, const QString &indicativo);

} // namespace ownstation
