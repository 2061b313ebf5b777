#include "qso/TransaccionQso.h"

#include "platform/db/Database.h"

#include <QString>

#include <algorithm>

namespace qso {

TransaccionQso::~TransaccionQso()
{
    deshaz();
}

void TransaccionQso::incluye(db::Database &base)
{
    if (std::find(bases_.begin(), bases_.end(), &base) != bases_.end())
        return;
    base.beginTrans();
    bases_.push_back(&base);
}

void TransaccionQso::confirma()
{
    while (confirmadas_ < bases_.size()) {
        bases_[confirmadas_]->commitTrans();
        ++confirmadas_;
    }
}

void TransaccionQso::deshaz() noexcept
{
    while (bases_.size() > confirmadas_) {
        db::Database *b = bases_.back();
        bases_.pop_back();
        try {
            if (!b->isOpen())
                continue;
            if (b->inTransaction())
                b->rollback();
            else // a COMMIT that failed leaves SQLite's transaction open
                b->execute(QStringLiteral("ROLLBACK"));
        } catch (...) {
            // A failed rollback leaves SQLite to undo the journal at the next open.
        }
    }
}

} // namespace qso
