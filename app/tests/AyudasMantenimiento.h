#pragma once
// What the upkeep tests share: a medium of fixed room for the backup
// volumes, and the permission bits of a file.

#include "ownstation/CopiaSeguridad.h"

#include "platform/db/Database.h"
#include "platform/pruebas/CarpetaDatos.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

namespace mantenimiento {

// A medium with `libres` bytes of room, present and not write-protected.
class SoporteDePrueba : public ownstation::SoporteCopia {
public:
    qint64 libres = 999'999'999;
    qint64 bytesLibres(const QString &) const override { return libres; }
    bool presente(const QString &) const override { return true; }
    bool protegido(const QString &) const override { return false; }
};

// QSOs 1 to `qsos` of many bands, modes and lengths of text, added to the
// log `b` in its open transaction.
inline void anadeQsos(db::Database &b, int qsos)
{
    const char *bandas[] = {"160", "80", "40", "20", "15", "10", "2"};
    const char *modos[] = {"SSB", "CW", "RTTY", "FM"};
    for (int i = 1; i <= qsos; ++i)
        b.execute("INSERT INTO LibroGuardia (NumeroQso, Base, FechaQso, HoraQso, Indicativo, Operador, Provincia, "
                  "Municipio, Banda, Modo, RsEnviado, RsRecibido, QsoVia, Notas, Dxcc, Continente, Waz, Itu) "
                  "VALUES (?, ?, ?, ?, ?, ?, 'MADRID', 'ALCALA DE HENARES', ?, ?, '59', '57', 'B', ?, 'EA', 'EU', "
                  "'14', '37')",
                  {i, QStringLiteral("EA%1AB").arg(i % 10), QDateTime(QDate(2019, 1, 1).addDays(i / 4), QTime()),
                   QStringLiteral("%1:%2").arg(i % 24, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0')),
                   QStringLiteral("EA%1%2").arg(i % 10).arg(QString::number(i * 7919 % 17576, 36).toUpper()),
                   QStringLiteral("Operador %1").arg(i), QString::fromLatin1(bandas[i % 7]),
                   QString::fromLatin1(modos[i % 4]),
                   i % 3 ? QVariant() : QStringLiteral("QSL vía buró, tarjeta %1 recibida").arg(i)});
}

// The permission bits of a file (Qt's "user" bits, which repeat the owner's, left out).
inline QFile::Permissions permisos(const QString &ruta)
{
    return QFileInfo(ruta).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

// The rowids of the rows of every table of the sound database `original`
// whose bytes (cell, and overflow pages if any) all lie within its first
// `presentes` bytes: what a copy of it cut there still holds whole. Found by
// walking each table's tree in the file's bytes as the file format lays them
// out (https://www.sqlite.org/fileformat.html), apart from the program's
// page reader; SQLite only names the tables' first pages.
inline std::map<QString, std::set<qint64>> filasEnteras(const QString &original, qint64 presentes)
{
    const QByteArray b = pruebas::leeFichero(original);
    const auto byte = [&b](qint64 i) { return quint8(b.at(i)); };
    const auto entero = [&](qint64 i, int n) {
        quint64 v = 0;
        for (int k = 0; k < n; ++k)
            v = v << 8 | byte(i + k);
        return v;
    };
    const auto varint = [&](qint64 &i) {
        quint64 v = 0;
        for (int k = 0; k < 8; ++k) {
            const quint8 c = byte(i++);
            v = v << 7 | (c & 0x7f);
            if (!(c & 0x80))
                return v;
        }
        return v << 8 | byte(i++);
    };
    const qint64 pagina = entero(16, 2) == 1 ? 65536 : qint64(entero(16, 2));
    const qint64 util = pagina - byte(20);
    const qint64 maximo = util - 35, minimo = (util - 12) * 32 / 255 - 23;
    std::map<QString, std::set<qint64>> filas;
    std::function<void(qint64, std::set<qint64> &)> baja = [&](qint64 n, std::set<qint64> &enteras) {
        const qint64 inicio = (n - 1) * pagina;
        const qint64 cabecera = inicio + (n == 1 ? 100 : 0);
        const int celdas = int(entero(cabecera + 3, 2));
        if (byte(cabecera) == 0x05) {
            for (int c = 0; c < celdas; ++c)
                baja(qint64(entero(inicio + qint64(entero(cabecera + 12 + 2 * c, 2)), 4)), enteras);
            baja(qint64(entero(cabecera + 8, 4)), enteras);
            return;
        }
        ASSERT_EQ(byte(cabecera), 0x0D) << "page " << n;
        for (int c = 0; c < celdas; ++c) {
            qint64 i = inicio + qint64(entero(cabecera + 8 + 2 * c, 2));
            const qint64 carga = qint64(varint(i));
            const qint64 rowid = qint64(varint(i));
            qint64 local = carga;
            if (carga > maximo) {
                const qint64 k = minimo + (carga - minimo) % (util - 4);
                local = k <= maximo ? k : minimo;
            }
            bool entera = i + local + (carga > local ? 4 : 0) <= presentes;
            qint64 siguiente = carga > local ? qint64(entero(i + local, 4)) : 0;
            for (qint64 resto = carga - local; resto > 0 && siguiente > 0;) {
                const qint64 aqui = std::min(resto, util - 4);
                entera = entera && (siguiente - 1) * pagina + 4 + aqui <= presentes;
                resto -= aqui;
                siguiente = qint64(entero((siguiente - 1) * pagina, 4));
            }
            if (entera)
                enteras.insert(rowid);
        }
    };
    db::Database d = db::Database::open(original, db::OpenMode::ReadOnly);
    for (const QVariantList &t : d.rows("SELECT name, rootpage FROM sqlite_master WHERE type = 'table'"))
        baja(t[1].toLongLong(), filas[t[0].toString()]);
    return filas;
}

// What "Compactar Base de Datos" says of table `tabla`: the rows read from
// the file where it counts them (-1 where it does not), the rows written
// (kept), the table they were read from when it names another, and the rows
// lost where it counts them, exactly or as "al menos" those it knows of; -1
// lost when it says it could not count them. A count of rows read that is
// not those written and lost fails. Fails when the message has no such
// line.
struct LineaTabla {
    qint64 leidas = -1, conservadas = -1, perdidas = 0;
    bool alMenos = false;
    QString de;
    qint64 apartadas = 0;   // kept beside it, in the table `aparte`
    QString aparte;
};
inline LineaTabla lineaDe(const QString &aviso, const QString &tabla)
{
    const auto m = QRegularExpression(QStringLiteral("(?:^|\n)%1: (?:(\\d+) filas leídas(?: de la tabla (\\S+))?, (\\d+) escritas|"
                                                     "(\\d+) filas escritas(?:, leídas de la tabla (\\S+))?)"
                                                     "(?:, (\\d+) guardadas aparte en la tabla (\\S+))?"
                                                     "(?: \\((?:se han perdido (al menos )?(\\d+)|"
                                                     "(no se han podido contar las perdidas))\\))?(?:\n|$)")
                                          .arg(tabla))
                       .match(aviso);
    EXPECT_TRUE(m.hasMatch()) << tabla.toStdString() << " in " << aviso.toStdString();
    LineaTabla l;
    if (!m.hasMatch())
        return l;
    const bool exacta = m.capturedLength(1) > 0;
    l.leidas = exacta ? m.captured(1).toLongLong() : -1;
    l.conservadas = (exacta ? m.captured(3) : m.captured(4)).toLongLong();
    l.de = exacta ? m.captured(2) : m.captured(5);
    l.apartadas = m.captured(6).toLongLong();
    l.aparte = m.captured(7);
    l.alMenos = m.capturedLength(8) > 0;
    l.perdidas = m.capturedLength(10) > 0 ? -1 : m.captured(9).toLongLong();
    if (exacta) {
        EXPECT_FALSE(l.alMenos) << aviso.toStdString();
        EXPECT_EQ(l.leidas, l.conservadas + l.apartadas + l.perdidas) << aviso.toStdString();
    }
    return l;
}

// The rows lost as the message counts them for a table of `todas` rows of
// which `quedan` were whole: none when none was lost; else exactly, or as
// "al menos" a number that is never more than were lost. With `sinCuenta`
// the message may also say it could not count them.
inline void compruebaPerdidas(const LineaTabla &l, qint64 todas, qint64 quedan, bool sinCuenta = false)
{
    EXPECT_EQ(l.conservadas, quedan);
    if (sinCuenta && l.perdidas == -1)
        return;
    if (quedan == todas) {
        EXPECT_EQ(l.perdidas, 0);
        EXPECT_FALSE(l.alMenos);
    } else if (l.alMenos) {
        EXPECT_GT(l.perdidas, 0);
        EXPECT_LE(l.perdidas, todas - quedan);
    } else {
        EXPECT_EQ(l.perdidas, todas - quedan);
    }
}

} // namespace mantenimiento
