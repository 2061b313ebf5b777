#pragma once
// The awards database update window: shown modally at the first activation
// when the awards file and the shipped update differ. It cannot be cancelled;
// "Aceptar" (or F12) rebuilds the awards file and closes it.

#include "platform/ui/Teclado.h"

class QLabel;
class QPushButton;

namespace shell {

class ActDiplo : public ui::Dialogo {
    Q_OBJECT
public:
    ActDiplo(const QString &rutaDiplomas, const QString &carpetaPlantillas, const QString &nuevaVersion,
             QWidget *parent = nullptr);

    void aceptar() override;

protected:
    void cancelar() override {}

private:
    QString rutaDiplomas_;
    QString carpetaPlantillas_;
    QString nuevaVersion_;
    QLabel *espere_ = nullptr;
    QPushButton *aceptarBoton_ = nullptr;
};

} // namespace shell
