#include "contestdefs/Concurso.h"

#include "platform/db/Field.h"
#include "platform/db/Recordset.h"

#include <QDateTime>

namespace contestdefs {

namespace {

const char *const kNombres[kOpciones] = {
    "CadaBanda", "CadaDia", "CadaModo",
    "CadaPais", "CadaPrefijo", "CadaSubfijo", "CadaProv", "CadaDistrito", "CadaCq", "Otros",
    "PaisPorBanda", "PrefijoPorBanda", "SubfijoPorBanda", "ProvPorBanda", "DistritoPorBanda", "CqPorBanda",
    "OtrosPorBanda",
    "PaisPorDia", "PrefijoPorDia", "SufijoPorDia", "ProvPorDia", "DistritoPorDia", "CQPorDia", "OtrosPorDia",
    "PaisPorModo", "PrefijoPorModo", "SufijoPorModo", "ProvPorModo", "DistritoPorModo", "CqPorModo", "OtrosPorModo",
    "ExcluirPais", "ExcluirPrefijo", "ExcluirProv", "ExcluirDistrito", "ExcluirCq",
    "GestionManualMult", "GestionManualPuntos", "LiteralFijo", "LiteralVariable",
};

QString textoDe(const QVariant &v, const db::FieldInfo &f)
{
    if (db::isNull(v))
        return {};
    if (f.type == db::FieldType::Date)
        return v.toDateTime().toString(QStringLiteral("dd-MM-yyyy"));
    if (f.type == db::FieldType::YesNo)
        return v.toBool() ? QStringLiteral("SI") : QStringLiteral("NO");
    return v.toString();
}

bool esNumero(db::FieldType t)
{
    using T = db::FieldType;
    return t == T::Byte || t == T::Integer || t == T::Long || t == T::Single || t == T::Double || t == T::Counter;
}

} // namespace

QString nombreControl(Opcion o) { return QString::fromLatin1(kNombres[int(o)]); }

QString nombreCampo(Opcion o)
{
    if (o == Opcion::CadaSubfijo)
        return QStringLiteral("PorCadaSubfijo");
    if (o == Opcion::CQPorDia)
        return QStringLiteral("CqPorDia");
    return nombreControl(o);
}

const QStringList &camposSubfijo()
{
    static const QStringList c{QStringLiteral("PrimerNumero"), QStringLiteral("PrimeraLetra"),
                               QStringLiteral("SegundaLetra"), QStringLiteral("TerceraLetra"),
                               QStringLiteral("UltimaLetra")};
    return c;
}

QStringList Concurso::campos() const
{
    QStringList l;
    for (int i = 0; i < kPosiciones; ++i)
        l << (esPosicionTexto(i) ? texto[size_t(i)] : QString());
    return l;
}

Concurso LeeConcurso(const db::Recordset &rs)
{
    Concurso c;
    const auto &campos = rs.fields();
    for (int i = 0; i < kPosiciones && i < int(campos.size()); ++i)
        if (esPosicionTexto(i))
            c.texto[size_t(i)] = textoDe(rs.value(i), campos[size_t(i)]);
    for (int o = 0; o < kOpciones; ++o) {
        const int ord = rs.ordinal(nombreCampo(Opcion(o)));
        c.opcion[size_t(o)] = ord >= 0 && rs.value(ord).toBool();
    }
    for (int s = 0; s < 5; ++s) {
        const int ord = rs.ordinal(camposSubfijo().at(s));
        c.subfijo[size_t(s)] = ord >= 0 && rs.value(ord).toBool();
    }
    return c;
}

QString Concurso::prefijoPortable() const
{
    QString p = texto[pPrefijoPortable].trimmed();
    while (p.endsWith(QLatin1Char('/')))
        p.chop(1);
    return p;
}

void EscribeConcurso(db::Recordset &rs, const Concurso &c)
{
    const auto &campos = rs.fields();
    for (int i = 0; i < kPosiciones && i < int(campos.size()); ++i) {
        if (!esPosicionTexto(i))
            continue;
        const db::FieldInfo &f = campos[size_t(i)];
        QString v = c.texto[size_t(i)].trimmed();
        if (esNumero(f.type)) {
            if (v == QLatin1String("-"))
                v = QStringLiteral("-1");
            rs.setValue(i, v.isEmpty() ? QVariant(0) : QVariant(v.replace(QLatin1Char(','), QLatin1Char('.'))));
        } else if (f.type == db::FieldType::Date) {
            rs.setValue(i, v.isEmpty() ? QVariant() : QVariant(v));
        } else {
            rs.setValue(i, c.texto[size_t(i)]);
        }
    }
    for (int s = 0; s < 5; ++s)
        rs.setValue(camposSubfijo().at(s), c.subfijo[size_t(s)]);
    for (int o = 0; o < kOpciones; ++o)
        rs.setValue(nombreCampo(Opcion(o)), c.opcion[size_t(o)]);
}

} // namespace contestdefs
