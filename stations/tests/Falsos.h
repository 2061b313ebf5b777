#pragma once
// Scripted callbook libraries: each records the calls it gets.

#include "platform/callbook/BibliotecaCallBook.h"
#include "platform/callbook/BibliotecaHamCall.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QMap>

struct CallBookFalso : callbook::BibliotecaCallBook {
    QMap<QByteArray, QByteArray> entradas;   // callsign -> reply
    qint16 estadoSiFalta = callbook::EstadoNoEncontrado;
    QByteArrayList llamadas;
    QByteArrayList raicesFormato;             // roots asked about by the scan
    QByteArrayList raicesConCallBook;

    void sGetCallInfo(const QByteArray &raiz, const QByteArray &indicativo, QByteArray &respuesta,
                      qint16 &estado) override
    {
        llamadas << indicativo;
        if (!entradas.contains(indicativo)) {
            estado = estadoSiFalta;
            return;
        }
        const QByteArray r = entradas.value(indicativo).left(respuesta.size());
        respuesta.replace(0, r.size(), r);
        estado = callbook::EstadoEncontrado;
    }
    void sCheckDatabaseFormat(const QByteArray &raiz, qint16 &formato, qint16 &version) override
    {
        raicesFormato << raiz;
        const bool es = raicesConCallBook.contains(raiz);
        formato = es ? 0 : 3;
        version = 0;
    }
};

struct HamCallFalso : callbook::BibliotecaHamCall {
    QMap<QByteArray, QByteArray> entradas;
    QByteArrayList llamadas;

    qint16 LookupCallSign(const QByteArray &, const QByteArray &indicativo, qint16 longitud,
                          QByteArray &respuesta) override
    {
        llamadas << indicativo;
        if (!entradas.contains(indicativo))
            return -1;
        const QByteArray r = entradas.value(indicativo).left(longitud);
        respuesta.replace(0, r.size(), r);
        return 0;
    }
};

// Field `n` of a CallBook reply.
inline QByteArray campoCb(int n, const QByteArray &texto) { return QByteArray(1, char(n)) + texto; }
// Marker `m` of a HamCall reply.
inline QByteArray marcaHc(int m, const QByteArray &texto) { return QByteArray(1, char(m)) + texto; }
