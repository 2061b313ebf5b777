#pragma once
// A screen session with the one rig link, as main() makes it: COMn is the
// device PuertosCom.txt of the data folder names, read again at every
// connection. The windows go before the engine they were given: a window
// closed here is deleted later, so its deletion is delivered before the
// engine goes.

#include "rig/MotorCat.h"
#include "shell/SesionCat.h"

#include "platform/serial/PuertoQt.h"
#include "platform/serial/RegistroPuertos.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <memory>

namespace pantalla {

template <class Base>
class ConEquipo : public Base {
protected:
    ConEquipo()
    {
        const QString carpeta = this->datos.ruta();
        motor = std::make_unique<rig::MotorCat>(
            shell::sesionCat(this->sesion), [carpeta](int numero) -> std::unique_ptr<serie::Puerto> {
                return std::make_unique<serie::PuertoQt>(serie::RegistroPuertos(carpeta).dispositivo(numero));
            });
        this->componentes.cat = motor.get();
        this->componentes.sesionCat = &this->sesion;
    }
    ~ConEquipo() override { cierraVentanas(); }
    // Every window but the menu closed, and deleted.
    void cierraVentanas()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != this->menu.get() && w->isVisible())
                w->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<rig::MotorCat> motor;
};

} // namespace pantalla
