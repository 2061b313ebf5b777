#pragma once
// The callsign service the log book's ADIF export needs from the countries
// database, handed in by the window (qso::ObtienePrefijoIndicativo on the
// book's countries database, with an empty prefix and district each time).

#include <QString>

#include <functional>

namespace logbook {

struct ServiciosIndicativo {
    // The call's prefix as the countries database gives it ("EA4"); empty when
    // none is found.
    std::function<QString(const QString &indicativo)> prefijoIndicativo;
};

// The call as written on air: `Indicativo` joined with its `Barra`.
QString indicativoCompleto(const QString &indicativo, const QString &barra);

// Drops the first "-" of a call and the one character after it (two
// characters, not one), as the printed and exported logs show calls.
QString quitaGuion(QString indicativo);

} // namespace logbook
