#pragma once
// The CallBook library over a plain exported file on a mounted medium:
// <root>/data/Callbook.txt, tag "KZ40-CALLBOOK 1", field codes 1 to 25 (see
// README.md). The QSL-manager file data/Qslmgr.dat sits beside it.

#include "platform/callbook/BibliotecaCallBook.h"

#include <QString>

namespace callbook {

inline constexpr char kEtiquetaCallBook[] = "KZ40-CALLBOOK 1";

class CallBookFichero : public BibliotecaCallBook {
public:
    void sGetCallInfo(const QByteArray &raiz, const QByteArray &indicativo, QByteArray &respuesta,
                      qint16 &estado) override;
    void sCheckDatabaseFormat(const QByteArray &raiz, qint16 &formato, qint16 &version) override;

    // The export file under a root; empty when the root has none.
    static QString fichero(const QString &raiz);
};

} // namespace callbook
