#include "platform/serial/ControladoresTty.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace serie {

namespace {

bool numeroTty(const QString &texto, unsigned &n)
{
    bool ok = false;
    const qulonglong v = texto.toULongLong(&ok, 10);
    if (!ok || v > 0xFFFFFFFFu)
        return false;
    n = unsigned(v);
    return true;
}

} // namespace

ControladoresTty ControladoresTty::lee(const QString &texto)
{
    ControladoresTty t;
    t.leida_ = true;
    static const QRegularExpression blancos(QStringLiteral("\\s+"));
    for (const QString &linea : texto.split(QLatin1Char('\n'))) {
        // Read from the right: the type, the minors and the major are the
        // last three fields whatever the driver's name holds.
        const QStringList c = linea.split(blancos, Qt::SkipEmptyParts);
        if (c.size() < 5)
            continue;
        const QString &tipo = c.at(c.size() - 1);
        if (tipo != QLatin1String("serial") && tipo != QLatin1String("pty:slave"))
            continue;
        Rango r{};
        const QString &menores = c.at(c.size() - 2);
        const qsizetype guion = menores.indexOf(QLatin1Char('-'));
        if (!numeroTty(c.at(c.size() - 3), r.mayor))
            continue;
        if (guion < 0) {
            if (!numeroTty(menores, r.desde))
                continue;
            r.hasta = r.desde;
        } else if (!numeroTty(menores.left(guion), r.desde) || !numeroTty(menores.mid(guion + 1), r.hasta)
                   || r.hasta < r.desde) {
            continue;
        }
        t.lineas_.push_back(r);
    }
    return t;
}

ControladoresTty ControladoresTty::delFichero(const QString &fichero)
{
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // A table of a few dozen lines; anything far longer is not the kernel's.
    return lee(QString::fromLatin1(f.read(1 << 16)));
}

bool ControladoresTty::esLineaSerie(unsigned mayor, unsigned menor) const
{
    for (const Rango &r : lineas_)
        if (r.mayor == mayor && menor >= r.desde && menor <= r.hasta)
            return true;
    return false;
}

} // namespace serie
