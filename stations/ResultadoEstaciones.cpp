#include "stations/ResultadoEstaciones.h"

#include "stations/GuiaEstaciones.h"

#include "qso/Avisador.h"

#include "platform/db/Error.h"
#include "platform/db/Like.h"

#include <vector>

namespace stations {

namespace {

const QString kTabla = QStringLiteral("Estaciones");
const QString kIndice = QStringLiteral("ClaveIndicativo");

bool EstaVacio(const QString &texto) { return texto.trimmed().isEmpty(); }

// Writes boxes `desde` .. 11 and the joined postcode into the row in edit.
// False, writing nothing, when postcode and town do not fit.
bool EscribeCajas(db::Recordset &r, const QStringList &cajas, int desde)
{
    const QString cp = cajas.value(CajaCodigoPostal);
    const QString poblacion = UneCodigoPostal(cp, cajas.value(CampoCodigoPostal));
    const std::vector<db::FieldInfo> &campos = r.fields();
    if (CampoCodigoPostal < int(campos.size()) && poblacion.size() > campos[size_t(CampoCodigoPostal)].size)
        return false;
    const int n = qMin(int(campos.size()), int(kCamposEstacion));
    for (int k = desde; k < n; ++k) {
        const QString valor = k == CampoCodigoPostal ? poblacion : cajas.value(k);
        r.setValue(k, valor, db::Recordset::Overflow::Cut);
    }
    return true;
}

} // namespace

QStringList CajasDeFicha(const db::Recordset &r)
{
    QStringList cajas;
    for (int n = 0; n < kCajasEstacion; ++n)
        cajas << QString();
    if (!r.isOpen() || r.bof() || r.eof())
        return cajas;
    const int n = qMin(r.fieldCount(), int(kCamposEstacion));
    for (int k = 0; k < n; ++k)
        cajas[k] = r.value(k).isNull() ? QString() : r.value(k).toString();
    if (!cajas[CampoCodigoMunicipio].isEmpty())
        cajas[CampoCodigoMunicipio] = cajas[CampoCodigoMunicipio].left(5);
    QString cp, poblacion;
    SeparaCajaPoblacion(cajas[CampoCodigoPostal], cp, poblacion);
    cajas[CajaCodigoPostal] = cp;
    cajas[CampoCodigoPostal] = poblacion;
    return cajas;
}

QString UneCodigoPostal(const QString &codigoPostal, const QString &poblacion)
{
    return codigoPostal.isEmpty() ? poblacion : codigoPostal + QLatin1Char('-') + poblacion;
}

ui::Aviso AvisoGrabacion(GrabacionFicha g)
{
    switch (g) {
    case GrabacionFicha::IndicativoVacio:
        return {QStringLiteral("Este dato no se puede dejar en blanco"), QStringLiteral("INDICATIVO"),
                ui::Icono::Pregunta};
    case GrabacionFicha::Duplicado:
        return {QStringLiteral("El Indicativo ya esta registrado"), QStringLiteral("VERIFICAR INDICATIVO"),
                ui::Icono::Informacion};
    case GrabacionFicha::CodigoPostalLargo:
        return {QStringLiteral("El código postal y la población no caben juntos en la ficha: acorte la población"),
                QStringLiteral("POBLACIÓN"), ui::Icono::Informacion};
    case GrabacionFicha::SinFicha:
        return {QStringLiteral("No hay ninguna ficha en pantalla"), QStringLiteral("FICHA"),
                ui::Icono::Informacion};
    case GrabacionFicha::Grabada:
        break;
    }
    return {};
}

GrabacionFicha GrabaEstacionNueva(GuiaEstaciones &guia, const QStringList &cajas)
{
    const QString indicativo = cajas.value(CampoIndicativo);
    if (EstaVacio(indicativo))
        return GrabacionFicha::IndicativoVacio;
    db::Recordset tabla = guia.baseEstaciones().openTable(kTabla);
    tabla.setIndex(kIndice);
    tabla.seek(indicativo);
    if (!tabla.noMatch())
        return GrabacionFicha::Duplicado;
    tabla.addNew();
    if (!EscribeCajas(tabla, cajas, 0)) {
        tabla.cancelUpdate();
        return GrabacionFicha::CodigoPostalLargo;
    }
    tabla.update();
    return GrabacionFicha::Grabada;
}

void ResultadoEstaciones::almacenaDesdeDisco(const QString &indicativo)
{
    if (EstaVacio(indicativo))
        return;
    // A disc's card is stored only when the guide has none: the unique key
    // refuses the store otherwise, and that refusal is no error here.
    try {
        const bool nueva = guia_.AltaEstacionCallBook(indicativo) || guia_.AltaEstacionHamCall(indicativo);
        if (nueva)
            guia_.tabla().update();
    } catch (const db::Error &) {
    }
    if (guia_.tabla().editing())
        guia_.tabla().cancelUpdate();
}

ResultadoEstaciones::Consulta ResultadoEstaciones::ejecuta(const QStringList &cajas, qso::Avisador &avisos, int &caja)
{
    std::vector<QVariant> valores;
    for (int k = 0; k < kCamposEstacion; ++k)
        valores.push_back(cajas.value(k));
    almacenaDesdeDisco(cajas.value(CampoIndicativo));

    const std::vector<db::FieldInfo> &definicion = guia_.tabla().fields();
    valores.resize(definicion.size());
    qso::ConsultaEjemplo consulta;
    int indice = 0;
    qso::FalloConsulta fallo = qso::FalloConsulta::Ninguno;
    if (!qso::ConstruyeConsulta(kTabla, definicion, valores, consulta, indice, avisos, &fallo)) {
        if (fallo == qso::FalloConsulta::Formato)
            avisos.mensaje(QStringLiteral("Error en formato numérico o fecha"), QString(), ui::Icono::Ninguno);
        caja = indice;
        return Consulta::Rechazada;
    }
    condicion_ = consulta;
    hayCondicion_ = true;
    CondicionConsulta = consulta.sql();
    try {
        abre(db::quoteIdent(QStringLiteral("Indicativo")));
    } catch (const db::Error &e) {
        // What the builder lets through the database may still refuse.
        avisos.mensaje(QStringLiteral("La consulta no se puede realizar: %1").arg(e.message()),
                       QStringLiteral("CONSULTA"), ui::Icono::Error);
        caja = CampoIndicativo;
        return Consulta::Rechazada;
    }
    return NumeroEstaciones > 0 ? Consulta::Encontradas : Consulta::NingunaFicha;
}

void ResultadoEstaciones::abre(const QString &orden)
{
    db::Recordset nueva = guia_.baseEstaciones().openDynaset(kTabla, condicion_.donde.sql, condicion_.donde.params, orden);
    SqlActual = CondicionConsulta + QStringLiteral(" ORDER BY ") + orden;
    consulta_ = std::move(nueva);
    NumeroEstaciones = consulta_.eof() ? 0 : consulta_.recordCount();
    if (NumeroEstaciones)
        consulta_.moveFirst();
}

QStringList ResultadoEstaciones::camposOrden() const
{
    QStringList r;
    for (const db::FieldInfo &f : guia_.tabla().fields())
        r << f.name;
    return r;
}

bool ResultadoEstaciones::ordena(const QString &campo)
{
    if (!hayCondicion_)
        return false;
    QString nombre;
    for (const QString &f : camposOrden())
        if (f.compare(campo, Qt::CaseInsensitive) == 0)
            nombre = f;
    if (nombre.isEmpty())
        return false;
    abre(db::quoteIdent(nombre) + QStringLiteral(", ") + db::quoteIdent(QStringLiteral("Indicativo")));
    return true;
}

ResultadoEstaciones::Movimiento ResultadoEstaciones::mueve(int paso)
{
    if (paso < 0) {
        consulta_.movePrevious();
        if (consulta_.bof()) {
            consulta_.moveFirst();
            return Movimiento::Principio;
        }
    } else {
        consulta_.moveNext();
        if (consulta_.eof()) {
            consulta_.moveLast();
            return Movimiento::Final;
        }
    }
    return Movimiento::Movida;
}

bool ResultadoEstaciones::hayFicha() const
{
    return NumeroEstaciones > 0 && consulta_.isOpen() && !consulta_.bof() && !consulta_.eof();
}

QStringList ResultadoEstaciones::cajas() const { return CajasDeFicha(consulta_); }

QString ResultadoEstaciones::indicativo() const
{
    return hayFicha() ? consulta_.text(QStringLiteral("Indicativo")) : QString();
}

GrabacionFicha ResultadoEstaciones::grabaModificada(const QStringList &cajas)
{
    if (!hayFicha())
        return GrabacionFicha::SinFicha;
    consulta_.edit();
    if (!EscribeCajas(consulta_, cajas, CampoOperador)) {
        consulta_.cancelUpdate();
        return GrabacionFicha::CodigoPostalLargo;
    }
    consulta_.update();
    return GrabacionFicha::Grabada;
}

void ResultadoEstaciones::borra()
{
    if (!hayFicha())
        return;
    consulta_.deleteRecord();
    NumeroEstaciones = 0;
}

QString TextoNumEstaciones(int numero)
{
    return QStringLiteral("Nº Estaciones ") + (numero < 0 ? QString::number(numero)
                                                          : QLatin1Char(' ') + QString::number(numero));
}

} // namespace stations
