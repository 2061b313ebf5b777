#pragma once
// FLocator, "Calcula Locator": the operator's locator calculator. Mode
// "LOCATOR" turns a longitude and latitude typed in degrees, minutes and
// seconds into a 6-character locator; mode "DISTANCIA" shows the positions of
// two locators, the distance and the bearing between them, and turns the
// compass. Reads and writes no database; the arithmetic is CalculoLocator's.
// Modeless; the main menu hides while it is open.

#include "geo/CalculoLocator.h"

#include "shell/Modulos.h"

#include <QWidget>

#include <array>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace qso { class Brujula; }
namespace ui { class Activacion; class CampoTexto; }

namespace geo {

// The menu's opener: a new calculator, shown.
QWidget *abreFLocator(const shell::PeticionModulo &peticion);

class FLocator : public QWidget {
    Q_OBJECT
public:
    // The box families; each has one member per panel (0 LocatorDesde, 1 LocatorHasta).
    enum Familia { GradosLg, MinutosLg, SegundosLg, DireccionWE, GradosLt, MinutosLt, SegundosLt, DireccionNS,
                   QraLocator };

    explicit FLocator(QWidget *parent = nullptr);

    // The operation state: "LOCATOR", "DISTANCIA", or "" after Cancelar; kept
    // after a computation.
    QString ModoOperacion;

    // For the window's tests.
    ui::CampoTexto *caja(Familia f, int panel) const { return cajas_[size_t(f)][size_t(panel)]; }
    QLineEdit *kmDistancia() const { return kmDistancia_; }
    QLineEdit *rumbo() const { return rumbo_; }
    QLineEdit *msgBoton() const { return msgBoton_; }
    qso::Brujula *brujula() const { return brujula_; }
    QGroupBox *locatorDesde() const { return desde_; }
    QGroupBox *locatorHasta() const { return hasta_; }
    QPushButton *calcular() const { return calcular_; }
    QPushButton *distancia() const { return distancia_; }
    QPushButton *aceptar() const { return aceptar_; }
    QPushButton *cancelar() const { return cancelar_; }
    QPushButton *salir() const { return salir_; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void construye();
    QGroupBox *construyePanel(int panel);
    void LimpiaLocator();
    void pulsaCalcular();
    void pulsaDistancia();
    void pulsaAceptar();
    void pulsaCancelar();
    void CalculaLocatorCoordenadas();
    void CalculaDistanciaLocators();
    void muestraPunto(int panel, float longitud, float latitud);
    void bloqueaCoordenadas(bool bloqueo);
    void vuelveAlReposo();
    bool familiaDe(QObject *o, Familia &f, int &panel) const;

    std::array<std::array<ui::CampoTexto *, 2>, 9> cajas_{};
    QGroupBox *desde_ = nullptr;
    QGroupBox *hasta_ = nullptr;
    QGroupBox *frame3D1_ = nullptr;
    QLineEdit *kmDistancia_ = nullptr;
    QLineEdit *rumbo_ = nullptr;
    qso::Brujula *brujula_ = nullptr;
    QLineEdit *msgBoton_ = nullptr;
    QPushButton *calcular_ = nullptr;
    QPushButton *distancia_ = nullptr;
    QPushButton *aceptar_ = nullptr;
    QPushButton *cancelar_ = nullptr;
    QPushButton *salir_ = nullptr;
    ui::Activacion *activacion_ = nullptr;
};

} // namespace geo
