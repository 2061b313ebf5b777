#pragma once
// ADIF band names for our band captions (MHz as the logging windows show
// them). Shared by every ADIF writer of the program.

#include <QString>

namespace logbook {

// The ADIF band name in capitals: first the fixed table of the log book's
// captions ("1.8" gives "160M" ... "2300" gives "13CM"), compared exactly;
// then, for any other caption that reads as a frequency in MHz ("70", a user
// band such as "0.136" or "5760"), the ADIF band whose range holds it or, for
// a whole number, whose lower edge has that whole part ("5" gives "60M").
// Empty when no band fits.
QString etiquetaBandaAdif(const QString &banda);

} // namespace logbook
