#pragma once
// ObtienePrefijoIndicativo over a look-up of the Prefijos keys that the
// caller provides (an in-memory copy of the table, say), so that resolving
// thousands of calls asks the database nothing.

#include <QString>
#include <QStringView>

#include <functional>

namespace qso {

// Whether Prefijos holds a row with key `parte` (compared as the database
// compares it) and a Dxcc, given in `dxcc`.
using BuscaPrefijo = std::function<bool(QStringView parte, QString &dxcc)>;

// The same answers as ObtienePrefijoIndicativo(basePaises, ...) when `busca`
// answers as Prefijos does.
void ObtienePrefijoIndicativo(const BuscaPrefijo &busca, const QString &indicativo, QString &prefijo,
                              QString &distrito);

} // namespace qso
