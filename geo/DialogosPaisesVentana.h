#pragma once
// The real windows behind callsigns::DialogosPaises: FAltaPais,
// SelPaisMismoPrefijo and the program's message boxes. A logging window
// makes one and sets it as its ContextoPaises' `dialogos`.

#include "callsigns/DialogosPaises.h"

#include "platform/ui/Mensajes.h"

#include <QPointer>
#include <QWidget>

namespace geo {

ui::Icono iconoDe(callsigns::TipoAviso tipo);

class DialogosPaisesVentana : public callsigns::DialogosPaises {
public:
    explicit DialogosPaisesVentana(QWidget *padre = nullptr) : padre_(padre) {}

    void aviso(const QString &texto, const QString &titulo, callsigns::TipoAviso tipo) override;
    void altaPais(callsigns::ContextoPaises &paises, callsigns::DatosAltaPais &datos) override;
    void paisMismoPrefijo(callsigns::ContextoPaises &paises, const QString &prefijoBuscado,
                          const QString &dxccElegido) override;

private:
    QPointer<QWidget> padre_;
};

} // namespace geo
