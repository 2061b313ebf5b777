#pragma once
// qso::ObtienePrefijoIndicativo and the country prefix of a call
// (ObtienePrefijoPais), remembered per call. The multiplier scans resolve
// every earlier QSO's call on every test; remembering the answers keeps a
// re-score of thousands of QSOs to one look-up per distinct call, and the
// look-ups themselves go to a copy of Prefijos in memory. The memory is
// dropped as soon as the countries database has changed.

#include "callsigns/IndicePaises.h"

#include <QHash>
#include <QString>

namespace db { class Database; }

namespace scoring {

class ResolucionIndicativos {
public:
    struct Prefijo {
        QString prefijo;    // multiplier prefix, ends in the call-area digit
        QString distrito;   // country code and area digit ("EA4")
    };

    // The call's multiplier prefix and district (the district starts empty).
    const Prefijo &prefijoIndicativo(db::Database &paises, const QString &indicativo);
    // The Prefijo of the longest leading part of the base call found in
    // Prefijos; the first character of the base call when none is.
    const QString &prefijoPais(db::Database &paises, const QString &indicativo);
    // A number that changes whenever the answers are dropped, never repeated
    // by any object of the program: an answer copied out under one number
    // stays good while it is the current one.
    quint64 generacion(db::Database &paises)
    {
        vigila(paises);
        return generacion_;
    }

private:
    // A Prefijos row: its key as stored and its Dxcc (Null: none).
    struct FilaPrefijo {
        QString prefijo;
        QString dxcc;
        bool conDxcc = false;
    };
    void vigila(db::Database &paises);
    // The row whose key equals `parte` as the database compares them; false
    // when there is none. Through the copy when it can answer, else a query.
    bool buscaFila(db::Database &paises, QStringView parte, FilaPrefijo &fila);
    // The same through the copy alone: nullptr when it holds no such row,
    // `usable` false when the copy cannot answer.
    const FilaPrefijo *buscaEnCopia(db::Database &paises, QStringView parte, bool &usable);

    QHash<QString, Prefijo> prefijos_;
    QHash<QString, QString> paises_;
    // The copy holds plain ASCII keys in upper case, which compare as the
    // database's collation does; a table with any other key is not copied.
    callsigns::ClavesEmpaquetadas<FilaPrefijo> copia_;
    bool copiaLeida_ = false;
    bool copiaUsable_ = false;
    const void *conexion_ = nullptr;        // the countries database object the answers came from
    quint64 sello_ = 0;
    quint64 generacion_ = 0;
};

} // namespace scoring
