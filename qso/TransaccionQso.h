#pragma once
// One transaction over the several database files a QSO touches (log,
// countries, awards, stations). Each file joins with incluye(); confirma()
// commits them in the order they joined; anything not committed when the
// object goes away is rolled back.
//
// The files are separate SQLite databases, so the commit itself is not
// atomic across them: a failure while writing leaves nothing, and the log is
// committed first so that a later commit failing can only lose derived data
// (marks, the card), never the QSO.

#include <cstddef>
#include <vector>

namespace db { class Database; }

namespace qso {

class TransaccionQso {
public:
    TransaccionQso() = default;
    TransaccionQso(const TransaccionQso &) = delete;
    TransaccionQso &operator=(const TransaccionQso &) = delete;
    ~TransaccionQso();

    // Begins a transaction on `base`; a database already included is skipped.
    void incluye(db::Database &base);
    void confirma();
    // Rolls back every database not yet committed.
    void deshaz() noexcept;

private:
    std::vector<db::Database *> bases_;
    std::size_t confirmadas_ = 0;
};

} // namespace qso
