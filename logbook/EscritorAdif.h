#pragma once
// Writes the log book's ADIF file to a device: the six header lines, then one
// record per QSO. Single-byte Windows-1252 text with CR LF line ends; a data
// item is "<TAG:n>value", n counting the bytes of the value as written.

#include "logbook/RegistroAdif.h"
#include "logbook/ServiciosIndicativo.h"

#include <QByteArray>
#include <QDate>
#include <QString>

class QIODevice;

namespace logbook {

class EscritorAdif {
public:
    // `servicios` must hold the prefix service.
    EscritorAdif(QIODevice &salida, ServiciosIndicativo servicios);

    // Each gives false when the device refuses the bytes (see error()).
    // The records are handed to the device in pieces of some 64 KiB, as a
    // buffered file writes: termina() hands over the last piece, and the
    // records of a writer left without it never reach the device.
    bool escribeCabecera(const EstacionAdif &estacion);
    bool escribeQso(const QsoAdif &qso);
    bool termina();
    const QString &error() const { return error_; }

    // The record of one QSO, lines A to 6, as bytes.
    QByteArray registro(const QsoAdif &qso) const;
    QByteArray cabecera(const EstacionAdif &estacion) const;

    // The call the CALL item carries: "ZZZ-/" and "ZZZ-" and what comes
    // before them dropped, then the first "-" and the character after it.
    static QString indicativoAdif(const QString &completo);
    // Appends "<TAG:n>value" with the value in Windows-1252, its printable
    // characters only (caracteres::SoloImprimible: a line break is a blank).
    static void anadeItem(QByteArray &linea, const char *etiqueta, const QString &valor);
    // Windows-1252 bytes of a text; a character the code page lacks is "?".
    static QByteArray cp1252(const QString &texto);
    // A date as ADIF writes it, "yyyyMMdd" (empty for no date): by hand for
    // the years a log holds, the same text QDate::toString gives.
    static QString fechaAdif(const QDate &fecha);
    // Whether a QSO passed a serial for STX and SRX to carry: a QSO outside
    // a contest stores 0, so a serial of zeros ("0", the listing's "0000")
    // is none, as the empty text is.
    static bool hayNumeral(const QString &numeral);
    // Appends the STX or SRX item of `numeral` only when it is a serial.
    static void anadeNumeral(QByteArray &linea, const char *etiqueta, const QString &numeral);
    // Appends the MODE item of a stored mode and, when ADIF gives it one, its
    // SUBMODE item (see modoAdif()).
    static void anadeModo(QByteArray &linea, const QString &modo);

private:
    bool escribe(const QByteArray &bytes);
    // Appends the record of `qso` to `r`.
    void anadeRegistro(QByteArray &r, const QsoAdif &qso) const;

    QIODevice &salida_;
    ServiciosIndicativo servicios_;
    QString error_;
    QByteArray pendiente_;   // records not yet handed to the device
};

} // namespace logbook
