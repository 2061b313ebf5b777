#pragma once
// FPaises, "Países": the countries editor. Three panels over the tables Dxcc
// (countries), Prefijos (further prefixes) and Regiones (districts) of the
// current book's countries database, each with add, query, modify, browse and
// delete buttons; one operation at a time (OperacionPaises), ended by Aceptar
// or Cancelar. Shows the worked and confirmed country totals at opening.
// Modeless; the main menu hides while it is open. The database work is done
// by TablasPaises, EdicionPaises and ConsultaPaises.

#include "geo/TablasPaises.h"

#include "shell/Modulos.h"

#include <QWidget>

#include <array>
#include <memory>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui { class Activacion; class CampoTexto; class NavegacionCampos; }

namespace geo {

// The menu's opener: FPaises on the session's countries database, shown. A
// database that cannot be opened is reported and gives nullptr.
QWidget *abreFPaises(const shell::PeticionModulo &peticion);

class FPaises : public QWidget {
    Q_OBJECT
public:
    // The six buttons of each panel.
    enum Boton { Alta, Consulta, Modifica, Siguiente, Anterior, Borra };

    // Opens the database (AbreTablasPaises) and counts the totals; throws db::Error.
    FPaises(const QString &rutaPaises, const QString &indicativoEstacionBase, QWidget *parent = nullptr);
    ~FPaises() override;

    // For the window's tests.
    const QString &OperacionPaises() const { return operacion_; }
    ui::CampoTexto *caja(Panel p, int i) const { return cajas_[size_t(p)][size_t(i)]; }
    QPushButton *boton(Panel p, Boton b) const { return botones_[size_t(p)][size_t(b)]; }
    QGroupBox *panel(Panel p) const { return paneles_[size_t(p)]; }
    QLabel *info(Panel p) const { return infos_[size_t(p)]; }
    QPushButton *aceptar() const { return aceptar_; }
    QPushButton *cancelar() const { return cancelar_; }
    QPushButton *salir() const { return salir_; }
    QLineEdit *msgBoton() const { return msgBoton_; }
    QLabel *totalTrabajados() const { return totalTrabajados_; }
    QLabel *totalConfirmados() const { return totalConfirmados_; }
    TablasPaises &tablas() { return *tablas_; }
    QStringList textos(Panel p) const;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void construye(const QString &indicativo);
    QGroupBox *construyePanel(Panel p, const QStringList &rotulos, const std::vector<int> &largos);
    void activacion();

    // Panels.
    void LimpiaPanel(Panel p);
    void LimpiaPaneles();
    void BloqueaPanel(Panel p, bool bloqueo);
    void BloqueaPaneles(bool bloqueo);
    void ActivaBotonesOperacion(bool enCurso);
    void MuestraInfoOperacion();
    void Muestra(Panel p);
    void CargaDePais(Panel p, const QString &clave);
    void escribeCuenta(Panel p, int n);

    // Buttons.
    void entra(Panel p, Boton b);
    void entraOperacion(Panel p, const QString &estado);
    void entraModifica(Panel p);
    void navega(Panel p, bool siguiente);
    void borra(Panel p);
    void pulsaAceptar();
    void pulsaCancelar();
    void terminaOperacion(Panel p);

    // Accept handlers.
    void graba(Panel p, bool alta);
    void consulta(Panel p);
    bool muestraNegativa(Panel p, const NegativaPaises &n);
    void avisoBase(const db::Error &e);

    bool teclaVentana(QKeyEvent *k);
    Panel panelDe(const QString &estado) const;

    std::unique_ptr<TablasPaises> tablas_;
    QString operacion_;

    std::array<QGroupBox *, 3> paneles_{};
    std::array<QLabel *, 3> infos_{};
    std::array<std::vector<ui::CampoTexto *>, 3> cajas_;
    std::array<std::array<QPushButton *, 6>, 3> botones_{};
    std::array<ui::NavegacionCampos *, 3> navegacion_{};
    QPushButton *aceptar_ = nullptr;
    QPushButton *cancelar_ = nullptr;
    QPushButton *salir_ = nullptr;
    QLineEdit *msgBoton_ = nullptr;
    QLabel *labelBase_ = nullptr;
    QLabel *totalTrabajados_ = nullptr;
    QLabel *totalConfirmados_ = nullptr;
    QLabel *ayudaAlta_ = nullptr;
    QLabel *ayudaDistrito_ = nullptr;
    ui::Activacion *activacion_ = nullptr;
};

} // namespace geo
