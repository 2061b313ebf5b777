#include "scoring/ResolucionIndicativos.h"

#include "callsigns/Indicativo.h"
#include "qso/PrefijoConBusqueda.h"

#include "platform/db/Database.h"

#include <atomic>

namespace scoring {

void ResolucionIndicativos::vigila(db::Database &paises)
{
    // The stamp moves with every commit to the file, from any connection of
    // the program, and with every rollback.
    const void *conexion = &paises;
    const quint64 sello = paises.changeStamp();
    if (sello != sello_ || conexion != conexion_) {
        prefijos_.clear();
        paises_.clear();
        copia_ = {};
        copiaLeida_ = false;
        sello_ = sello;
        conexion_ = conexion;
        static std::atomic<quint64> generaciones{0};
        generacion_ = ++generaciones;
    }
}

const ResolucionIndicativos::FilaPrefijo *ResolucionIndicativos::buscaEnCopia(db::Database &paises,
                                                                               QStringView parte, bool &usable)
{
    if (!copiaLeida_) {
        copiaLeida_ = true;
        copiaUsable_ = true;
        paises.forEachRow(QStringLiteral("SELECT Prefijo, Dxcc FROM Prefijos"), {}, [&](const QVariantList &r) {
            if (!copiaUsable_)
                return;
            const QString clave = r[0].toString();
            if (db::isNull(r[0]) || !callsigns::IndicePaises::esAscii(clave)) {
                copiaUsable_ = false;
                return;
            }
            copia_.inserta(clave.toUpper(), FilaPrefijo{clave, r[1].toString(), !db::isNull(r[1])});
        });
        if (!copiaUsable_)
            copia_ = {};
    }
    usable = false;
    if (!copiaUsable_)
        return nullptr;
    // No key is longer than the longest one held; the rest are folded to
    // upper case in place, as the copy holds them.
    if (parte.size() > copia_.largo()) {
        usable = true;
        return nullptr;
    }
    char16_t mayusculas[32];
    if (parte.size() > qsizetype(std::size(mayusculas)))
        return nullptr;
    for (qsizetype i = 0; i < parte.size(); ++i) {
        const char16_t c = parte[i].unicode();
        if (c > 127)
            return nullptr;
        mayusculas[i] = c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c;
    }
    usable = true;
    return copia_.busca(QStringView(mayusculas, parte.size()));
}

bool ResolucionIndicativos::buscaFila(db::Database &paises, QStringView parte, FilaPrefijo &fila)
{
    bool usable = false;
    if (const FilaPrefijo *f = buscaEnCopia(paises, parte, usable)) {
        fila = *f;
        return true;
    }
    if (usable)
        return false;
    const auto filas = paises.rows(QStringLiteral("SELECT Prefijo, Dxcc FROM Prefijos WHERE Prefijo = ? LIMIT 1"),
                                   {parte.toString()});
    if (filas.empty())
        return false;
    fila = FilaPrefijo{filas[0].value(0).toString(), filas[0].value(1).toString(), !db::isNull(filas[0].value(1))};
    return true;
}

const ResolucionIndicativos::Prefijo &ResolucionIndicativos::prefijoIndicativo(db::Database &paises,
                                                                               const QString &indicativo)
{
    vigila(paises);
    auto it = prefijos_.find(indicativo);
    if (it == prefijos_.end()) {
        Prefijo p;
        qso::ObtienePrefijoIndicativo(
            [&](QStringView parte, QString &dxcc) {
                bool usable = false;
                if (const FilaPrefijo *f = buscaEnCopia(paises, parte, usable)) {
                    if (!f->conDxcc)
                        return false;
                    dxcc = f->dxcc;
                    return true;
                }
                FilaPrefijo fila;
                if (usable || !buscaFila(paises, parte, fila) || !fila.conDxcc)
                    return false;
                dxcc = fila.dxcc;
                return true;
            },
            indicativo, p.prefijo, p.distrito);
        it = prefijos_.insert(indicativo, p);
    }
    return it.value();
}

const QString &ResolucionIndicativos::prefijoPais(db::Database &paises, const QString &indicativo)
{
    vigila(paises);
    auto it = paises_.find(indicativo);
    if (it == paises_.end()) {
        QString base = indicativo, barra;
        callsigns::SeparaIndicativo(base, barra);
        QString prefijo = base.left(1);
        for (qsizetype k = base.size(); k >= 1; --k) {
            FilaPrefijo fila;
            if (buscaFila(paises, QStringView(base).left(k), fila)) {
                prefijo = fila.prefijo;
                break;
            }
        }
        it = paises_.insert(indicativo, prefijo);
    }
    return it.value();
}

} // namespace scoring
