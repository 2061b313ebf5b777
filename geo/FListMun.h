#pragma once
// Municipalities and towns window: the operator picks a municipality or a
// town of one province from Municip.mdb, and adds, modifies or deletes them.
// Modal; it closes only through "Aceptar y Salir" (with a choice) or
// "Cancelar y Salir" (without one). The writing is done by EdicionMunicipios.

#include "geo/EdicionMunicipios.h"
#include "geo/ListaMunicipios.h"

#include "platform/ui/Teclado.h"

#include <optional>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace ui { class CampoTexto; class NavegacionCampos; }

namespace geo {

// Shows FListMun modally over `padre` for the municipalities (`municipios`
// true) or the towns of `provincia` (a province name as the opener's box
// holds it) and gives the operator's choice; nullopt when cancelled.
// The openers put EleccionMunicipio::nombre(), codigo() and locator() into
// their boxes.
std::optional<EleccionMunicipio> eligeMunicipio(QWidget *padre, const QString &rutaMunicipios,
                                                const QString &provincia, bool municipios);

class FListMun : public ui::Dialogo {
    Q_OBJECT
public:
    FListMun(const QString &rutaMunicipios, bool municipios, const QString &provincia, QWidget *parent = nullptr);

    // The choice once the window closed; nullopt after Cancelar.
    const std::optional<EleccionMunicipio> &eleccion() const { return eleccion_; }
    QString MunicipioElegido() const { return eleccion_ ? eleccion_->MunicipioElegido : QString(); }
    QString CodigoDmeElegido() const { return eleccion_ ? eleccion_->CodigoDmeElegido : QString(); }

    // The entries in list order.
    const std::vector<EntradaMunicipio> &entradas() const { return entradas_; }
    const QString &CodigoProvinciaLista() const { return codigoProvincia_; }
    int ModoGrabar() const { return modoGrabar_; }

    // Fills the list for the mode and province (run at the first showing and
    // after every write).
    void CargaListaMunicipios();

    void ActivaControles(bool browsing);
    void Desactivacontroles();

    // Esc and the window manager's close request: Cancelar, or else the
    // edit's Cancelar; nothing while a write runs.
    void reject() override;

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void aceptar() override;
    void cancelar() override;

private:
    void construye();
    bool teclaVentana(QKeyEvent *k);
    void pulsa(QPushButton *b);
    void seleccionCambiada();
    void textoTecleado(const QString &texto);
    void aplicaReglaSeleccion();
    const EntradaMunicipio *seleccionada() const;

    void nuevo();
    void modifica();
    void borra();
    void grabar();
    void cancelarGrabar();
    void InsertaPob();
    void ModificaPob();
    void graba(bool nueva);
    DatosMunicipio leeCajas() const;
    ui::CampoTexto *caja(CajaMunicipio c) const;
    void muestraEdicion(bool visible);

    const QString ruta_;
    const bool municipios_;
    const QString provincia_;
    QString codigoProvincia_;
    bool provinciaValida_ = false;
    bool cargada_ = false;
    bool tecleando_ = false;          // the list follows the edit line, not the reverse
    std::vector<EntradaMunicipio> entradas_;
    std::optional<EleccionMunicipio> eleccion_;

    // Edit state.
    int modoGrabar_ = 0;              // 1 new entry, 2 the selected entry modified
    QString nombreAnterior_;
    QString codigoDmeAnterior_;
    std::optional<QString> codigoEditado_;

    QLabel *label1_ = nullptr;
    QLabel *label2_ = nullptr;
    QPushButton *aceptar_ = nullptr;
    QPushButton *cancelar_ = nullptr;
    ui::CampoTexto *listaTexto_ = nullptr;   // the edit line of the simple combo
    QListWidget *lista_ = nullptr;
    QPushButton *nuevo_ = nullptr;
    QPushButton *modifica_ = nullptr;
    QPushButton *borra_ = nullptr;
    QPushButton *grabar_ = nullptr;
    QPushButton *cancelarGrabar_ = nullptr;
    ui::CampoTexto *nombre_ = nullptr;
    ui::CampoTexto *codigo_ = nullptr;
    ui::CampoTexto *latitud_ = nullptr;
    ui::CampoTexto *longitud_ = nullptr;
    QLabel *labelNombre_ = nullptr;
    QLabel *labelCodigo_ = nullptr;
    QLabel *labelLatitud_ = nullptr;
    QLabel *labelLongitud_ = nullptr;
    ui::NavegacionCampos *navegacion_ = nullptr;
};

} // namespace geo
