#include "qso/RegistroQso.h"

#include "callsigns/Indicativo.h"

#include "platform/db/Recordset.h"

#include <QDateTime>

#include <cmath>

namespace qso {

QString Texto(const QVariant &v)
{
    if (db::isNull(v))
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("dd-MM-yyyy"));
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd-MM-yyyy"));
    return v.toString();
}

namespace {

// "#####": the whole number without leading zeros, and no digit at all for 0.
QString formatoEntero(const QVariant &v)
{
    if (db::isNull(v))
        return {};
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        return v.toString();
    const qlonglong n = qlonglong(std::nearbyint(d));
    return n == 0 ? QString() : QString::number(n);
}

QString formatoFecha(const QVariant &v)
{
    if (db::isNull(v))
        return {};
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
        return Texto(v);
    return v.toString();
}

} // namespace

void FormateaCamposTabla(const std::vector<db::FieldInfo> &definicion, std::span<QVariant> valores)
{
    for (size_t i = 0; i < definicion.size() && i < valores.size(); ++i) {
        switch (definicion[i].type) {
        case db::FieldType::Integer:
        case db::FieldType::Long:
            valores[i] = formatoEntero(valores[i]);
            break;
        case db::FieldType::Date:
            valores[i] = formatoFecha(valores[i]);
            break;
        default:
            break;
        }
    }
}

void CargaFilaEnCampos(const db::Recordset &fila, CamposRegistro &campos)
{
    const int n = std::min(fila.fieldCount(), kCamposRegistro);
    for (int k = 0; k < kCamposRegistro; ++k) {
        if (k >= n) {
            campos[size_t(k)] = QString();
            continue;
        }
        const QVariant v = fila.value(k);
        campos[size_t(k)] = (db::isNull(v) || Texto(v).isEmpty()) ? QVariant(QString()) : v;
    }
    const QString barra = Texto(fila.value(QStringLiteral("Barra")));
    if (!barra.isEmpty()) {
        QString indicativo = Texto(fila.value(QStringLiteral("Indicativo")));
        callsigns::UneIndicativoBarra(indicativo, barra);
        campos[campo::Indicativo] = indicativo;
    }
    FormateaCamposTabla(fila.fields(), std::span<QVariant>(campos.data(), size_t(n)));
}

QVariant ValorParaCampo(const db::FieldInfo &f, const QVariant &valor)
{
    const bool vacio = db::isNull(valor) || (valor.typeId() == QMetaType::QString && valor.toString().isEmpty());
    switch (f.type) {
    case db::FieldType::Text:
        if (vacio)
            return {};
        return f.size > 0 ? QVariant(Texto(valor).left(f.size)) : QVariant(Texto(valor));
    case db::FieldType::Memo:
        return vacio ? QVariant() : QVariant(Texto(valor));
    case db::FieldType::Date:
        if (vacio)
            return {};
        if (valor.typeId() == QMetaType::QString) {
            const QDate d = QDate::fromString(valor.toString(), QStringLiteral("dd-MM-yyyy"));
            if (d.isValid())
                return QDateTime(d, QTime(0, 0));
        }
        return valor;
    default:
        return vacio ? QVariant() : valor;
    }
}

QString LeeLocatorRecibido(const db::Recordset &consultaLibro)
{
    return Texto(consultaLibro.value(QStringLiteral("QraLocatorRecibido")));
}

} // namespace qso
