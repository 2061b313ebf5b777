#pragma once
// "Enviar SPOT": announces a station heard on the air to the DX-cluster
// network through the cluster client. Opened modally with the callsign of the
// station being logged and the rig's displayed frequency.

#include "cluster/EnvioSpot.h"

#include <QDialog>

class QPushButton;

namespace shell { struct PeticionModulo; }
namespace ui { class CampoTexto; }

namespace cluster {

// The opener's parameter: the callsign and the rig display ("14.195.000",
// blank when the rig has not answered), as ParametroEnviaSpot joins them.
QString ParametroEnviaSpot(const QString &estacionDx, const QString &frecuenciaRig);

class FEnviaSpot : public QDialog {
    Q_OBJECT
public:
    FEnviaSpot(const QString &estacionDx, const QString &frecuenciaRig, QWidget *parent = nullptr,
               int tiempoMaximo = EnviadorSpot::kTiempoMaximo);

    ui::CampoTexto *estacionDx() const { return estacionDx_; }
    ui::CampoTexto *frecuencia() const { return frecuencia_; }
    ui::CampoTexto *comentario() const { return comentario_; }
    QPushButton *aceptar() const { return aceptar_; }
    QPushButton *cancelar() const { return cancelar_; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void envia();

    ui::CampoTexto *estacionDx_;
    ui::CampoTexto *frecuencia_;
    ui::CampoTexto *comentario_;
    QPushButton *aceptar_;
    QPushButton *cancelar_;
    EnviadorSpot enviador_;
    bool activado_ = false;
};

// The menu's opener "FEnviaSpot": the dialog for the parameter, not shown.
QWidget *abreFEnviaSpot(const shell::PeticionModulo &peticion);

} // namespace cluster
