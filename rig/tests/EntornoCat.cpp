#include "rig/tests/EntornoCat.h"

#include "rig/Conversiones.h"

#include "platform/db/Database.h"
#include "platform/serial/PuertoQt.h"

namespace pruebas {

EntornoCat::EntornoCat()
    : motor(
          rig::SesionCat{sesion.rutas.datos, sesion.TrazaCat, sesion.FormularioActivo},
          [this](int n) {
              puertosPedidos << n;
              if (!dispositivoReal.isEmpty())
                  return std::unique_ptr<serie::Puerto>(std::make_unique<serie::PuertoQt>(dispositivoReal));
              auto p = std::make_unique<serie::PuertoFalso>();
              p->fallo = falloPuerto;
              puerto = p.get();
              return std::unique_ptr<serie::Puerto>(std::move(p));
          },
          [this] { return ahora; })
{
    sesion.rutas.datos = carpeta.ruta();
    ventana.etiqueta = QStringLiteral("FLibroG");
    ventana.panel = &panel;
    ventana.opciones = &opciones;
    ventana.avisos = &avisos;
}

void EntornoCat::eligeEquipo(const QString &marca, const QString &modelo, int n, bool rts, bool dtr)
{
    db::Database d = db::Database::open(sesion.rutas.cat());
    d.execute(QStringLiteral("UPDATE \"Control\" SET \"MarcaActual\" = ?, \"ModeloActual\" = ?, \"Puerto\" = ?, \"RTS\" = ?, \"DTR\" = ?"),
              {marca, modelo, n, rts, dtr});
}

void EntornoCat::conecta() { motor.ConectaCat(ventana); }

void EntornoCat::recibe(const QByteArray &bytes)
{
    puerto->entrada += bytes;
    motor.RecepcionCat(ventana);
}

void EntornoCat::recibeHex(const QString &hex)
{
    QByteArray b;
    rig::HexadecimalATexto(hex, b);
    recibe(b);
}

QStringList EntornoCat::escritosHex() const
{
    QStringList l;
    for (const QByteArray &b : puerto->escritos) {
        QString h;
        rig::TextoAHexadecimal(h, b);
        l << h;
    }
    return l;
}

QStringList EntornoCat::escritosTexto() const
{
    QStringList l;
    for (const QByteArray &b : puerto->escritos)
        l << QString::fromLatin1(b);
    return l;
}

} // namespace pruebas
