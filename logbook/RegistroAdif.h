#pragma once
// Plain data the log book's ADIF export works on: one QSO with the
// `LibroGuardia` fields the file carries, and the own station of the header.

#include <QDate>
#include <QString>

namespace logbook {

// Text fields hold the stored text, or "" for Null; numbers their digits.
struct QsoAdif {
    QString concurso;          // Concurso
    QString indicativo;        // Indicativo (base call)
    QString barra;             // Barra (designator)
    QDate fechaQso;            // FechaQso; invalid for Null
    QString horaQso;           // HoraQso "hh:mm"
    QString banda;             // Banda, caption in MHz
    QString modo;              // Modo
    QString rsEnviado;         // RsEnviado
    QString rsRecibido;        // RsRecibido
    QString numeralEnviado;    // NumeralEnviado
    QString numeralRecibido;   // NumeralRecibido
    QDate fechaEnvioQsl;       // FechaEnvioQsl; invalid: not sent
    QDate fechaReciboQsl;      // FechaReciboQsl; invalid: not received
    QString qslManager;        // QslManager
    QString locator;           // QraLocatorRecibido
    QString waz;               // Waz
    QString itu;               // Itu
    QString continente;        // Continente
    QString provincia;         // Provincia
    QString dxcc;              // Dxcc
    QString operador;          // Operador (the other station's operator)
    QString notas;             // Notas
};

// The own station (table EstacionBase) as the header shows it.
struct EstacionAdif {
    QString indicativo;        // IndicativoEstacionBase
    QString operador;          // OperadorEstacionBase
    QString direccion;         // DireccionEstacionBase
    QString codigoPostal;      // CodigoPostalEstacionBase
    QString poblacion;         // PoblacionEstacionBase
    QString provincia;         // ProvinciaEstacionBase
};

} // namespace logbook
