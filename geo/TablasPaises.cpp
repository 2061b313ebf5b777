#include "geo/TablasPaises.h"

namespace geo {

namespace {

// Ordinals of the worked and confirmed cells of Dxcc (Banda1… to Banda14…).
constexpr int kPrimeraMarca = 7;
constexpr int kUltimaMarca = 48;

} // namespace

int camposPanel(Panel p)
{
    static const int n[] = {7, 2, 8};
    return n[int(p)];
}

QString tablaPanel(Panel p)
{
    static const char *const t[] = {"Dxcc", "Prefijos", "Regiones"};
    return QString::fromLatin1(t[int(p)]);
}

TablasPaises::TablasPaises(const QString &rutaPaises) : base_(db::Database::open(rutaPaises))
{
    for (Panel p : {Panel::Paises, Panel::Prefijos, Panel::Regiones}) {
        definiciones_[size_t(p)] = base_.fields(tablaPanel(p));
        if (int(definiciones_[size_t(p)].size()) < camposPanel(p))
            throw db::Error(db::Error::ItemNotFound,
                            QStringLiteral("La tabla %1 de %2 no tiene los campos que se esperan")
                                .arg(tablaPanel(p), rutaPaises));
    }
}

int TablasPaises::carga(Panel p, const db::Condition &donde)
{
    db::Recordset r = base_.openDynaset(tablaPanel(p), donde.sql, donde.params);
    int n = 0;
    if (!r.eof()) {
        r.moveLast();
        n = r.recordCount();
        r.moveFirst();
    }
    selecciones_[size_t(p)] = std::move(r);
    numeros_[size_t(p)] = n;
    return n;
}

int TablasPaises::cargaDePais(Panel p, const QString &clave)
{
    return carga(p, db::compareCondition(QStringLiteral("Dxcc"), QStringLiteral("="), clave));
}

QStringList TablasPaises::fila(Panel p) const
{
    const db::Recordset &r = selecciones_[size_t(p)];
    QStringList out;
    for (int i = 0; i < camposPanel(p); ++i) {
        const QVariant v = r.value(i);
        out << (db::isNull(v) ? QString() : v.toString());
    }
    return out;
}

bool TablasPaises::mueve(Panel p, bool siguiente)
{
    db::Recordset &r = selecciones_[size_t(p)];
    if (siguiente) {
        r.moveNext();
        if (r.eof()) {
            r.movePrevious();
            return false;
        }
    } else {
        r.movePrevious();
        if (r.bof()) {
            r.moveNext();
            return false;
        }
    }
    return true;
}

bool TablasPaises::filaPerdida(Panel p)
{
    db::Recordset &r = selecciones_[size_t(p)];
    if (!r.isOpen() || r.bof() || r.eof())
        return true;
    try {
        for (int i = 0; i < r.fieldCount(); ++i)
            if (!db::isNull(r.value(i)))
                return false;
    } catch (const db::Error &e) {
        if (e.code() == db::Error::NoCurrentRecord)
            return true;
        throw;
    }
    return true;
}

TotalesPaises TablasPaises::totales()
{
    TotalesPaises t;
    const int ultima = std::min(kUltimaMarca, int(definiciones_[0].size()) - 1);
    for (const QVariantList &fila : base_.rows(QStringLiteral("SELECT * FROM \"Dxcc\""))) {
        bool trabajado = false;
        for (int i = kPrimeraMarca; i <= ultima && i < fila.size(); ++i) {
            const QVariant &v = fila[i];
            if (db::isNull(v))
                continue;
            const QString s = v.toString();
            if (s.isEmpty())
                continue;
            trabajado = true;
            if (s == QLatin1String("C")) {
                ++t.confirmados;
                break;
            }
        }
        if (trabajado)
            ++t.trabajados;
    }
    return t;
}

} // namespace geo
