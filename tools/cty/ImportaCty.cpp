#include "tools/cty/ImportaCty.h"

#include "platform/db/Database.h"

#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace cty {

namespace {

// The texts of the start-up step that adds the two newest DXCC entities: the
// template must already hold them exactly so, with one prefix row each.
struct EntidadFija {
    const char *dxcc, *pais, *latitud, *longitud, *waz, *itu, *continente;
};
const EntidadFija kFijas[] = {
    {"4W", "TIMOR EAST", "-9", "126", "28", "54", "OC"},
    {"E7", "BOSNIA-HERZEGOVINA", "44,587", "18,67", "15", "28", "EU"},
};

QString linea(const QString &fichero, int n) { return QStringLiteral("%1, línea %2").arg(fichero).arg(n); }

double numero(const QString &s, const QString &donde, const char *que)
{
    bool ok = false;
    const double v = s.trimmed().toDouble(&ok);
    if (!ok)
        throw ErrorCty(QStringLiteral("%1: %2 no numérica: \"%3\"").arg(donde, QLatin1String(que), s));
    return v;
}

// What a region row carries besides its pattern.
struct Zona {
    QString cq, itu, continente, latitud, longitud, nombre;
    bool operator<(const Zona &o) const
    {
        return std::tie(cq, itu, continente, latitud, longitud, nombre)
            < std::tie(o.cq, o.itu, o.continente, o.latitud, o.longitud, o.nombre);
    }
    bool operator==(const Zona &o) const { return !(*this < o) && !(o < *this); }
};

QString posicionEnPatron(const QString &juego)
{
    static const QString digitos = QStringLiteral("0123456789");
    if (juego == digitos)
        return QStringLiteral("#");
    if (juego.size() == 1) {
        const QChar c = juego[0];
        if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('#') || c == QLatin1Char('['))
            return QLatin1Char('[') + c + QLatin1Char(']');
        return juego;
    }
    QString s = QStringLiteral("[");
    for (int i = 0; i < juego.size();) {
        int j = i;
        while (j + 1 < juego.size() && juego[j + 1].unicode() == juego[j].unicode() + 1)
            ++j;
        if (j - i >= 2) {
            s += juego[i];
            s += QLatin1Char('-');
            s += juego[j];
        } else {
            for (int k = i; k <= j; ++k)
                s += juego[k];
        }
        i = j + 1;
    }
    return s + QLatin1Char(']');
}

} // namespace

std::vector<EntidadCty> leeTexto(const QString &texto, const QString &fichero)
{
    static const QRegularExpression prefijoRe(QStringLiteral("^([A-Z0-9/]+)(?:\\((\\d+)\\))?(?:\\[(\\d+)\\])?$"));
    std::vector<EntidadCty> out;
    const QStringList lineas = texto.split(QLatin1Char('\n'));
    for (int n = 0; n < lineas.size(); ++n) {
        const QString l = lineas[n].trimmed();
        if (l.isEmpty())
            continue;
        const QString donde = linea(fichero, n + 1);
        const int comas = 9;
        QStringList campos;
        int desde = 0;
        for (int i = 0; i < comas; ++i) {
            const int c = l.indexOf(QLatin1Char(','), desde);
            if (c < 0)
                throw ErrorCty(QStringLiteral("%1: faltan campos").arg(donde));
            campos << l.mid(desde, c - desde);
            desde = c + 1;
        }
        QString lista = l.mid(desde).trimmed();
        if (!lista.endsWith(QLatin1Char(';')))
            throw ErrorCty(QStringLiteral("%1: la lista de prefijos no acaba en \";\"").arg(donde));
        lista.chop(1);
        EntidadCty e;
        e.codigo = campos[0].trimmed();
        e.nombre = campos[1].trimmed();
        e.numero = int(numero(campos[2], donde, "el número DXCC"));
        e.continente = campos[3].trimmed();
        e.cq = QString::number(int(numero(campos[4], donde, "la zona CQ")));
        e.itu = QString::number(int(numero(campos[5], donde, "la zona ITU")));
        e.latitud = numero(campos[6], donde, "la latitud");
        e.longitudOeste = numero(campos[7], donde, "la longitud");
        if (e.codigo.isEmpty() || e.nombre.isEmpty())
            throw ErrorCty(QStringLiteral("%1: entidad sin prefijo o sin nombre").arg(donde));
        if (e.latitud < -90 || e.latitud > 90 || e.longitudOeste < -180 || e.longitudOeste > 180)
            throw ErrorCty(QStringLiteral("%1: coordenadas fuera de rango").arg(donde));
        for (const QString &p : lista.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const bool entero = p.startsWith(QLatin1Char('='));
            const auto m = prefijoRe.match(entero ? p.mid(1) : p);
            if (!m.hasMatch())
                throw ErrorCty(QStringLiteral("%1: %2 no reconocido: \"%3\"")
                                   .arg(donde, entero ? QStringLiteral("indicativo") : QStringLiteral("prefijo"), p));
            (entero ? e.indicativos : e.prefijos).push_back({m.captured(1), m.captured(2), m.captured(3)});
        }
        out.push_back(std::move(e));
    }
    return out;
}

std::vector<EntidadCty> leeFichero(const QString &fichero)
{
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly))
        throw ErrorCty(QStringLiteral("No se puede leer %1").arg(fichero));
    return leeTexto(QString::fromLatin1(f.readAll()), fichero);
}

QString grados(double valor)
{
    QString s = QString::number(valor, 'f', 3);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    if (s == QStringLiteral("-0"))
        s = QStringLiteral("0");
    return s.replace(QLatin1Char('.'), QLatin1Char(','));
}

QStringList comprimePrefijos(const QStringList &prefijos)
{
    using Patron = std::vector<QString>;   // one sorted set of characters per place
    std::set<Patron> patrones;
    int largo = 0;
    for (const QString &p : prefijos) {
        Patron t;
        for (QChar c : p)
            t.push_back(QString(c));
        largo = std::max(largo, int(p.size()));
        patrones.insert(t);
    }
    // Merge patterns equal but in one place until nothing changes; each merge
    // keeps the exact set of prefixes, as the other places are identical.
    for (bool cambia = true; cambia;) {
        cambia = false;
        for (int i = 0; i < largo; ++i) {
            std::map<std::pair<int, Patron>, std::vector<Patron>> grupos;
            for (const Patron &t : patrones) {
                if (i >= int(t.size())) {
                    grupos[{-1, t}].push_back(t);
                    continue;
                }
                Patron resto = t;
                resto[i] = QString();
                grupos[{int(t.size()), resto}].push_back(t);
            }
            std::set<Patron> nuevos;
            for (auto &[clave, grupo] : grupos) {
                if (clave.first < 0 || grupo.size() == 1) {
                    nuevos.insert(grupo.begin(), grupo.end());
                    continue;
                }
                std::set<QChar> juego;
                for (const Patron &t : grupo)
                    for (QChar c : t[i])
                        juego.insert(c);
                Patron t = grupo.front();
                t[i].clear();
                for (QChar c : juego)
                    t[i] += c;
                nuevos.insert(t);
                cambia = true;
            }
            patrones.swap(nuevos);
        }
    }
    std::vector<std::pair<int, QString>> salida;
    for (const Patron &t : patrones) {
        QString s;
        for (const QString &juego : t)
            s += posicionEnPatron(juego);
        salida.push_back({-int(t.size()), s + QLatin1Char('*')});
    }
    std::sort(salida.begin(), salida.end());
    QStringList out;
    for (const auto &p : salida)
        out << p.second;
    return out;
}

Recuento importa(db::Database &base, const std::vector<EntidadCty> &entidades)
{
    if (base.scalar(QStringLiteral("SELECT COUNT(*) FROM Dxcc")).toInt() != 0
        || base.scalar(QStringLiteral("SELECT COUNT(*) FROM Prefijos")).toInt() != 0)
        throw ErrorCty(QStringLiteral("%1 ya tiene países o prefijos").arg(base.path()));

    // The entity of each DXCC number: WAE-only parts give their prefixes to it.
    QHash<int, const EntidadCty *> porNumero;
    for (const EntidadCty &e : entidades)
        if (!e.soloWae()) {
            if (porNumero.contains(e.numero))
                throw ErrorCty(QStringLiteral("Dos entidades con el número DXCC %1").arg(e.numero));
            porNumero.insert(e.numero, &e);
        }

    Recuento r;
    base.beginTrans();
    try {
        for (const EntidadCty &e : entidades) {
            if (e.soloWae())
                continue;
            base.execute(QStringLiteral("INSERT INTO Dxcc (Dxcc, Pais, Latitud, Longitud, Waz, Itu, Continente) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                         {e.codigo, e.nombre.toUpper(), grados(e.latitud), grados(-e.longitudOeste), e.cq, e.itu,
                          e.continente});
            ++r.paises;
        }

        // Prefixes, and what each one stands for when it differs from its country.
        QSet<QString> escritos;
        std::map<QString, std::vector<std::pair<QString, Zona>>> porPais;   // country code -> prefixes
        for (const EntidadCty &e : entidades) {
            const EntidadCty *pais = e.soloWae() ? porNumero.value(e.numero) : &e;
            if (!pais)
                continue;   // a WAE part of no entity in the file
            for (const PrefijoCty &p : e.prefijos) {
                const QString clave = p.prefijo.toUpper();
                if (escritos.contains(clave))
                    continue;
                escritos.insert(clave);
                base.execute(QStringLiteral("INSERT INTO Prefijos (Prefijo, Dxcc) VALUES (?, ?)"),
                             {p.prefijo, pais->codigo});
                ++r.prefijos;
                Zona z{p.cq.isEmpty() ? e.cq : QString::number(p.cq.toInt()),
                       p.itu.isEmpty() ? e.itu : QString::number(p.itu.toInt()),
                       e.continente, grados(e.latitud), grados(-e.longitudOeste), QString()};
                z.nombre = e.soloWae() ? e.nombre.toUpper()
                                       : QStringLiteral("ZONAS CQ %1 ITU %2").arg(z.cq, z.itu);
                porPais[pais->codigo].push_back({p.prefijo, z});
            }
        }

        // Entities the file gives only by whole callsigns (ITU HQ, Mount
        // Athos ...): no prefix reaches them, so each of their callsigns gets
        // a key "=" + callsign, which no leading part of a callsign equals.
        std::vector<std::tuple<QString, QString, Zona>> enterosConZonas;
        for (const EntidadCty &e : entidades) {
            if (e.soloWae() || porPais.count(e.codigo) != 0)
                continue;
            for (const PrefijoCty &p : e.indicativos) {
                base.execute(QStringLiteral("INSERT INTO Prefijos (Prefijo, Dxcc) VALUES (?, ?)"),
                             {QLatin1Char('=') + p.prefijo, e.codigo});
                ++r.indicativos;
                Zona z{p.cq.isEmpty() ? e.cq : QString::number(p.cq.toInt()),
                       p.itu.isEmpty() ? e.itu : QString::number(p.itu.toInt()),
                       e.continente, grados(e.latitud), grados(-e.longitudOeste), QString()};
                z.nombre = QStringLiteral("ZONAS CQ %1 ITU %2").arg(z.cq, z.itu);
                if (z.cq != e.cq || z.itu != e.itu)
                    enterosConZonas.emplace_back(p.prefijo, e.codigo, z);
            }
        }

        // Shared bases of the codes written "<base>/<letter>": the file tells
        // their calls apart by prefix wherever one of its prefixes begins the
        // call ("SV" for SV1ABC, "SV9" for Crete, "JD1" for Ogasawara). Only a
        // base that no prefix of the file decides ("JD": JD/m or JD/o) is
        // marked "<base>-", so that the operator chooses among its countries.
        QSet<QString> bases;
        for (const EntidadCty &e : entidades) {
            const int barra = e.codigo.indexOf(QLatin1Char('/'));
            if (e.soloWae() || barra <= 0)
                continue;
            const QString b = e.codigo.left(barra);
            bool decidida = false;
            for (int n = b.size(); n >= 1 && !decidida; --n)
                decidida = escritos.contains(b.left(n).toUpper());
            if (decidida || bases.contains(b.toUpper()))
                continue;
            bases.insert(b.toUpper());
            base.execute(QStringLiteral("INSERT INTO Prefijos (Prefijo, Dxcc) VALUES (?, ?)"),
                         {b + QLatin1Char('-'), e.codigo});
            ++r.compartidos;
        }

        // Districts from the prefixes whose zones or continent differ from
        // the country's. A prefix of the country's own zones gets a row too
        // when a shorter prefix with other zones would otherwise claim it.
        // The rows are written for calls as typed, which the resolver tries
        // first; a call that matches none is tried again with its prefix
        // replaced by the country code. That is sound only where the prefix
        // has the same districts as the code: "VF2" has none, "VE2" has ITU
        // zone 4, and "VF22H" read as "VE22H" would get it. Such a prefix
        // gets a row of its own zones, so its calls stop at it as typed.
        for (const EntidadCty &e : entidades) {
            if (e.soloWae())
                continue;
            const auto it = porPais.find(e.codigo);
            if (it == porPais.end())
                continue;
            auto propia = [&](const Zona &z) { return z.cq == e.cq && z.itu == e.itu && z.continente == e.continente; };
            QStringList distintos;
            for (const auto &[p, z] : it->second)
                if (!propia(z))
                    distintos << p;
            if (distintos.isEmpty())
                continue;
            std::map<Zona, QStringList> grupos;
            std::vector<std::pair<QString, const Zona *>> incluidos;
            std::vector<std::pair<QString, const Zona *>> resto;
            for (const auto &[p, z] : it->second) {
                bool incluir = !propia(z);
                for (int k = 0; !incluir && k < distintos.size(); ++k)
                    incluir = p.size() > distintos[k].size() && p.startsWith(distintos[k]);
                (incluir ? incluidos : resto).push_back({p, &z});
            }
            // The districts under a prefix: what follows it in each row's prefix, with the zones.
            auto debajo = [&](const QString &prefijo) {
                std::set<std::tuple<QString, QString, QString, QString>> s;
                for (const auto &[p, z] : incluidos)
                    if (p.size() > prefijo.size() && p.startsWith(prefijo, Qt::CaseInsensitive))
                        s.insert({p.mid(prefijo.size()).toUpper(), z->cq, z->itu, z->continente});
                return s;
            };
            const auto delCodigo = debajo(e.codigo);
            for (const auto &[p, z] : resto)
                if (p.compare(e.codigo, Qt::CaseInsensitive) != 0 && debajo(p) != delCodigo)
                    incluidos.push_back({p, z});
            for (const auto &[p, z] : incluidos)
                grupos[*z] << p;
            std::vector<std::pair<QString, const Zona *>> filas;
            for (const auto &[z, lista] : grupos)
                for (const QString &patron : comprimePrefijos(lista))
                    filas.push_back({patron, &z});
            // Longer patterns first: a call takes the zones of its longest prefix.
            auto posiciones = [](const QString &patron) {
                int n = 0;
                for (int i = 0; i < patron.size(); ++i) {
                    if (patron[i] == QLatin1Char('['))
                        i = patron.indexOf(QLatin1Char(']'), i);
                    if (patron[i] != QLatin1Char('*'))
                        ++n;
                }
                return n;
            };
            std::stable_sort(filas.begin(), filas.end(), [&](const auto &a, const auto &b) {
                return posiciones(a.first) > posiciones(b.first);
            });
            for (const auto &[patron, z] : filas) {
                base.execute(QStringLiteral("INSERT INTO Regiones (Prefijo, Dxcc, Region, Latitud, Longitud, Waz, Itu, "
                                            "Continente) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                             {patron, e.codigo, z->nombre, z->latitud, z->longitud, z->cq, z->itu, z->continente});
                ++r.regiones;
            }
        }

        // Whole callsigns with zones of their own, as districts of their entity.
        for (const auto &[patron, codigo, z] : enterosConZonas) {
            base.execute(QStringLiteral("INSERT INTO Regiones (Prefijo, Dxcc, Region, Latitud, Longitud, Waz, Itu, "
                                        "Continente) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                         {patron, codigo, z.nombre, z.latitud, z.longitud, z.cq, z.itu, z.continente});
            ++r.regiones;
        }

        for (const EntidadFija &f : kFijas) {
            const QString codigo = QString::fromUtf8(f.dxcc);
            const QVariantList valores{QString::fromUtf8(f.pais),     QString::fromUtf8(f.latitud),
                                       QString::fromUtf8(f.longitud), QString::fromUtf8(f.waz),
                                       QString::fromUtf8(f.itu),      QString::fromUtf8(f.continente), codigo};
            if (base.execute(QStringLiteral("UPDATE Dxcc SET Pais = ?, Latitud = ?, Longitud = ?, Waz = ?, Itu = ?, "
                                            "Continente = ? WHERE Dxcc = ?"),
                             valores) == 0) {
                base.execute(QStringLiteral("INSERT INTO Dxcc (Pais, Latitud, Longitud, Waz, Itu, Continente, Dxcc) "
                                            "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                             valores);
                ++r.paises;
            }
            r.prefijos -= base.execute(QStringLiteral("DELETE FROM Prefijos WHERE Dxcc = ? OR Prefijo = ?"),
                                       {codigo, codigo});
            base.execute(QStringLiteral("INSERT INTO Prefijos (Prefijo, Dxcc) VALUES (?, ?)"), {codigo, codigo});
            ++r.prefijos;
        }
        base.commitTrans();
    } catch (...) {
        base.rollback();
        throw;
    }
    return r;
}

} // namespace cty
