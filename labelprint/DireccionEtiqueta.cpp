#include "labelprint/DireccionEtiqueta.h"

#include "platform/db/Database.h"

#include <QStringList>

namespace etiquetas {

RegistroDireccion componeDireccion(const FichaDireccion &f, const QString &paisPropio, int anchoDireccion)
{
    RegistroDireccion r;
    r.nombre = (f.indicativo + QLatin1Char('-') + f.operador).left(32);
    if (!f.apartado.isEmpty())
        r.direccion = QStringLiteral("P.O.BOX ") + f.apartado;
    else if (!f.direccion.isEmpty())
        r.direccion = anchoDireccion > 0 ? f.direccion.left(anchoDireccion) : f.direccion;
    QString linea;
    if (!f.codigoPostal.isEmpty())
        linea = f.codigoPostal + QLatin1Char(' ');
    if (!f.poblacion.isEmpty())
        linea += f.poblacion;
    r.poblacion = linea.left(32);
    if (!f.provincia.isEmpty())
        r.provincia = f.provincia == f.poblacion ? QString() : f.provincia;
    if (!f.pais.isEmpty()) {
        if (f.pais != paisPropio)
            r.provincia = f.pais.toUpper();
        else
            r.pais = QString();
    }
    return r;
}

void guardaDireccion(db::Database &libro, const FichaDireccion &f, const QString &paisPropio)
{
    auto ancho = [&](const QString &campo) {
        const auto i = libro.field(QStringLiteral("DatosDirecciones"), campo);
        return i && i->size > 0 ? i->size : -1;
    };
    const RegistroDireccion r = componeDireccion(f, paisPropio, ancho(QStringLiteral("Direccion")));
    QStringList campos{QStringLiteral("Nombre"), QStringLiteral("Poblacion")};
    QVariantList valores{r.nombre, r.poblacion};
    auto anade = [&](const QString &campo, const std::optional<QString> &v) {
        if (v) {
            campos << campo;
            valores << *v;
        }
    };
    anade(QStringLiteral("Direccion"), r.direccion);
    anade(QStringLiteral("Provincia"), r.provincia);
    anade(QStringLiteral("Pais"), r.pais);
    for (int i = 0; i < campos.size(); ++i) {
        const int n = ancho(campos[i]);
        if (n > 0)
            valores[i] = valores[i].toString().left(n);
    }
    QStringList marcas;
    for (int i = 0; i < campos.size(); ++i)
        marcas << QStringLiteral("?");
    libro.execute(QStringLiteral("INSERT INTO DatosDirecciones (%1) VALUES (%2)")
                      .arg(campos.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                  valores);
}

} // namespace etiquetas
