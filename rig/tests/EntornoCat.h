#pragma once
// A rig engine on a fresh data folder with a fake port, a recording panel and
// band and mode options with the captions of the log book template.

#include "rig/MotorCat.h"
#include "rig/OpcionesRegistro.h"

#include "platform/pruebas/CarpetaDatos.h"
#include "platform/serial/PuertoFalso.h"
#include "platform/ui/Avisador.h"

#include <QDateTime>
#include <QDir>
#include <QStringList>

#include <vector>

namespace pruebas {

// Records every message box and beep of the engine; each box gets its
// default button.
class AvisosGrabados : public ui::Avisador {
public:
    using ui::Avisador::mensaje;
    ui::Respuesta mensaje(const ui::Aviso &aviso) override
    {
        avisos.push_back(aviso);
        return aviso.defecto;
    }
    void pitido() override { ++pitidos; }

    std::vector<ui::Aviso> avisos;
    int pitidos = 0;
};

class OpcionesFalsas : public rig::OpcionesRegistro {
public:
    QStringList bandas{"1.8", "3.5", "7", "10", "14", "18", "21", "24", "28", "50", "144", "432", "1296", ""};
    QStringList modos{"CW", "SSB", "RTTY", "FM", "SSB", "AM", "PSK", "SSTV", "LSB", "USB", "", ""};
    int banda = -1, modo = -1;
    QStringList historia;   // "B4", "M1" ... in order

    QString rotuloBanda(int i) const override { return bandas.value(i); }
    QString rotuloModo(int i) const override { return modos.value(i); }
    void activaBanda(int i) override { banda = i; historia << QStringLiteral("B%1").arg(i); }
    void activaModo(int i) override { modo = i; historia << QStringLiteral("M%1").arg(i); }
};

// The session's fields the engine shares, with the paths of its data folder.
struct SesionPrueba {
    struct {
        QString datos;
        QString fichero(const QString &nombre) const { return QDir(datos).filePath(nombre); }
        QString cat() const { return fichero(QStringLiteral("KzCat.Mdb")); }
    } rutas;
    bool TrazaCat = false;
    QString FormularioActivo;
};

struct EntornoCat {
    EntornoCat();

    // Stores the operator's rig choice in Control.
    void eligeEquipo(const QString &marca, const QString &modelo, int puerto = 1, bool rts = false, bool dtr = false);
    // Connects the chosen rig; the fake port is `puerto` afterwards.
    void conecta();
    // Bytes from the rig; the receive event runs.
    void recibe(const QByteArray &bytes);
    void recibeHex(const QString &hex);
    // Hex text of each write so far.
    QStringList escritosHex() const;
    QStringList escritosTexto() const;
    // A tick of the polling timer.
    void tick() { motor.SondeoCat(ventana); }

    CarpetaDatos carpeta;
    SesionPrueba sesion;
    AvisosGrabados avisos;
    rig::PanelCat panel;
    OpcionesFalsas opciones;
    rig::VentanaCat ventana;
    serie::PuertoFalso *puerto = nullptr;
    QString falloPuerto;           // the next port fails to open with this
    QString dispositivoReal;       // non-empty: a real port (PuertoQt) on this device
    QList<int> puertosPedidos;
    QDateTime ahora{QDate(2026, 3, 14), QTime(9, 30, 5)};
    rig::MotorCat motor;
};

} // namespace pruebas
