/*
 * Turns the boxes of a panel into one database condition and loads the rows that meet it.
 * EjecutaConsulta copies the boxes, ComponeConsultaPaises has each criterion split into operator
 * and value and joins the conditions with AND. The panel is loaded only after the whole condition
 * is built, so a refusal leaves its rows and the caller's count untouched.
 */
#include "geo/ConsultaPaises.h"

#include "callsigns/AltaPais.h"
#include "qso/ConsultaEjemplo.h"
#include "qso/Validaciones.h"

namespace geo {

namespace {

bool esEntero(db::FieldType t)
{
    return t == db::FieldType::Byte || t == db::FieldType::Integer || t == db::FieldType::Long ||
           t == db::FieldType::Counter;
}

} // namespace

OperadorConsulta AnalizaOperadorConsulta(const QString &criterio, db::FieldType tipo)
{
    // AnalizaOperador works on this copy: the whole criterion goes in and the value comes out.
    QString valor = criterio;
    QString operador;
    if (!qso::AnalizaOperador(valor, tipo, operador))
        return {};
    return {operador.trimmed(), valor, true};
}

NegativaPaises ComponeConsultaPaises(const std::vector<db::FieldInfo> &def, int n, const CamposPais &campos,
                               db::Condition &donde)
{
    donde = {};
    // The shortest of n, the definition and the boxes ends the loop.
    for (int i = 0; i < n && i < int(def.size()) && i < int(campos.size()); ++i) {
        const db::FieldInfo &f = def[size_t(i)];
        const OperadorConsulta o = AnalizaOperadorConsulta(campos[size_t(i)], f.type);
        if (!o.condicion)
            continue;
        // Tested before the field's type: a pattern such as "1*" would not pass as a number.
        if (o.operador == QLatin1String("LIKE")) {
            donde &= db::likeCondition(f.name, o.valor);
            continue;
        }
        QVariant valor;
        if (esEntero(f.type)) {
            if (NegativaPaises neg = CompruebaNumero(o.valor, i))
                return neg;
            double d = 0;
            // An operator with nothing after it compares with Null: no row.
            if (callsigns::LeeGrados(o.valor, d))
                valor = d;
        } else if (f.isText()) {
            if (!o.valor.isEmpty())
                valor = o.valor;
        } else {
            valor = o.valor;
        }
        donde &= db::exampleCondition(f.name, o.operador, valor);
    }
    return std::nullopt;
}

NegativaPaises EjecutaConsulta(TablasPaises &t, Panel p, const QStringList &cajas, int &encontradas)
{
    CamposPais c;
    // value() gives an empty string past the end of a short list.
    for (int i = 0; i < camposPanel(p); ++i)
        c[size_t(i)] = cajas.value(i);
    db::Condition donde;
    if (NegativaPaises n = ComponeConsultaPaises(t.definicion(p), camposPanel(p), c, donde))
        return n;
    encontradas = t.carga(p, donde);
    return std::nullopt;
}

} // namespace geo
