/*
 * Builds the label dialogs from the session and runs them or hands them over. Both routes to the
 * printing dialog go through creaImetiqsl, which copies paths and sender out of the session and
 * gives null when the dialog can't be opened. The address dialog gets two callbacks instead of
 * data: one reads the current station record on demand, the other opens the printing dialog in
 * address mode. Those callbacks point at the caller's session and recordset, which must outlive
 * the dialog.
 */
#include "labelprint/AbreEtiquetas.h"

#include "labelprint/Imetidir.h"
#include "labelprint/imetiqsl.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Mensajes.h"
#include "shell/Sesion.h"

namespace etiquetas {

RemitenteEtiqueta remitenteDe(const shell::Sesion &sesion)
{
    const shell::EstacionPropia &e = sesion.estacion;
    // Filled by position, so the order here has to follow that of RemitenteEtiqueta.
    return {e.IndicativoEstacionBase, e.OperadorEstacionBase, e.DireccionEstacionBase, e.CodigoPostalEstacionBase,
            e.PoblacionEstacionBase, e.ProvinciaEstacionBase, e.PaisEstacionBase};
}

namespace {
imetiqsl *creaImetiqsl(shell::Sesion &sesion, ModoEtiquetas modo, QWidget *padre, const ServiciosEtiquetas &s)
{
    DatosImetiqsl d;
    d.rutaLibro = sesion.rutas.RutaLibro;
    d.rutaAlmacen = sesion.rutas.informes();
    d.carpeta = sesion.rutas.datos;
    d.modo = modo;
    d.remitente = remitenteDe(sesion);
    // Checked before the dialog is built, so its constructor doesn't run when this returns true.
    if (ui::ventanaSobreFicheroDanado(QStringLiteral("Imprimir etiquetas"), {d.rutaLibro}, padre))
        return nullptr;
    try {
        return new imetiqsl(d, s, padre);
    } catch (const db::Error &e) {
        ui::mensaje(QStringLiteral("No se puede abrir el Libro de Guardia.\n\n") + e.message(), QStringLiteral("ERROR"),
                    ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar, padre);
        return nullptr;
    }
}
} // namespace

QWidget *abreImetiqsl(const shell::PeticionModulo &p, const ServiciosEtiquetas &servicios)
{
    // Any parameter other than exactly "DIRECCIONES" selects QSL labels.
    const ModoEtiquetas modo =
        p.parametro == QLatin1String("DIRECCIONES") ? ModoEtiquetas::Direcciones : ModoEtiquetas::Qsl;
    return creaImetiqsl(p.sesion, modo, p.menu, servicios);
}

void muestraImetiqsl(shell::Sesion &sesion, ModoEtiquetas modo, QWidget *padre, const ServiciosEtiquetas &servicios)
{
    if (imetiqsl *w = creaImetiqsl(sesion, modo, padre, servicios)) {
        w->exec();
        // Deleted here because creaImetiqsl allocates it; otherwise it would stay with its parent
        // after closing.
        delete w;
    }
}

std::optional<FichaDireccion> fichaDe(const db::Recordset &tabla)
{
    // Without a current record there is nothing to read, so the fields are touched only after this
    // test.
    if (!tabla.isOpen() || tabla.bof() || tabla.eof())
        return std::nullopt;
    auto campo = [&](const char *n) {
        const QVariant v = tabla.value(QString::fromLatin1(n));
        return v.isNull() ? QString() : v.toString();
    };
    return FichaDireccion{campo("Indicativo"),    campo("Operador"),  campo("P_O_Box"),   campo("Direccion"),
                          campo("Codigo_Postal"), campo("Poblacion"), campo("Provincia"), campo("Pais")};
}

void muestraImetidir(shell::Sesion &sesion, db::Recordset &tablaEstaciones, QWidget *padre,
                     const ServiciosEtiquetas &servicios)
{
    if (ui::ventanaSobreFicheroDanado(QStringLiteral("Etiquetas de dirección"), {sesion.rutas.RutaLibro}, padre))
        return;
    DatosImetidir d;
    d.rutaLibro = sesion.rutas.RutaLibro;
    d.paisPropio = sesion.estacion.PaisEstacionBase;
    db::Recordset *tabla = &tablaEstaciones;
    // Reads the recordset at each call, so the card follows the row where the table stands at that
    // moment.
    d.ficha = [tabla] { return fichaDe(*tabla); };
    shell::Sesion *s = &sesion;
    // The services are captured by copy, the session by pointer.
    d.imprime = [s, servicios](QWidget *p) { muestraImetiqsl(*s, ModoEtiquetas::Direcciones, p, servicios); };
    Imetidir w(std::move(d), padre);
    w.exec();
}

} // namespace etiquetas
