#pragma once
// The modal dialog "Formato Cabrillo": how one contest's Cabrillo log is to be
// written (type, category words, the QSO: line's elements and columns, the
// WAEDC off-times), loaded from and stored into the contest's row of
// ResumenCabrillo. Cancel empties the contest name the caller handed over.

#include "contestout/EscritorCabrillo.h"
#include "contestout/PlantillaCabrillo.h"

#include "contestdefs/Concurso.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace ui { class CampoTexto; }

namespace contestout {

class Cabrillo : public QDialog {
    Q_OBJECT
public:
    // `nombreConcurso` is NombreConcurso: emptied by Cancel. `definicion` is
    // the contest's settings (its name and what it sends and receives);
    // `rutaConcursos` the contests database.
    Cabrillo(qint64 numeroOrdenConcurso, QString &nombreConcurso, const contestdefs::Concurso &definicion,
             const QString &rutaConcursos, QWidget *parent = nullptr);

    // ---- controls, for the tests and the screenshots
    QComboBox *catConcurso() const { return catConcurso_; }
    QComboBox *lista(const char *nombre) const;
    ui::CampoTexto *otroCategoria() const { return otroCategoria_; }
    ui::CampoTexto *offTime(bool final_, int periodo) const;   // periodo 1 .. 3
    QCheckBox *enviado(Elemento e) const { return envia_[size_t(e)]; }
    QCheckBox *recibido(Elemento e) const { return recibe_[size_t(e)]; }
    ui::CampoTexto *columnaEnviada(Elemento e) const { return colEnv_[size_t(e)]; }
    ui::CampoTexto *columnaRecibida(Elemento e) const { return colRec_[size_t(e)]; }
    QGroupBox *panelCabrillo() const { return panelCabrillo_; }
    QGroupBox *panelOpciones() const { return panelOpciones_; }
    QRadioButton *opcionNumero() const { return opcionNumero_; }
    QRadioButton *opcionLetras() const { return opcionLetras_; }
    QPushButton *botonAceptar() const { return aceptar_; }
    QPushButton *botonCancelar() const { return cancelar_; }
    QPushButton *botonConfiguracion() const { return configuracion_; }
    QPushButton *botonAceptarOpcion() const { return aceptarOpcion_; }

    // The type choice (the click of CatConcurso).
    void eligeTipo(int fila);
    void ConfiguracionAutomatica();
    bool VerificaCabrillo();
    void GuardaResumenCabrillo();

protected:
    // The dialog handles no keys of its own: Esc leaves it open.
    void keyPressEvent(QKeyEvent *e) override;
    // Closed without its accept (the window's close button): as Cancel,
    // nothing stored and no export.
    void reject() override;

private:
    void construye();
    void CargaComboCabrillo20();
    void CargaComBoCabrillo30();
    void CargaResumenCabrillo();
    void MarcaControlesPorDefecto();
    void marca(QCheckBox *c, bool valor);
    void ColocaColumnas();
    void aceptaOpcion();
    void muestra3(bool visible);
    void muestraOffTime(bool visible);
    void muestra20(bool visible);
    bool avisa(const QString &texto, QWidget *foco);
    // The operator's columns lay out a whole QSO: line; else the message
    // naming the box, with the focus on it.
    bool columnasCaben();
    RegistroCabrillo reune() const;

    qint64 numero_;
    QString &nombre_;
    contestdefs::Concurso definicion_;
    QString rutaConcursos_;
    bool Cargando = true;
    QString NombreConcursoDefinido;

    QGroupBox *panelCabrillo_ = nullptr, *panelOpciones_ = nullptr, *plantilla_ = nullptr;
    QComboBox *catConcurso_ = nullptr, *categoria_ = nullptr, *overlay_ = nullptr, *banda_ = nullptr;
    QComboBox *potencia_ = nullptr, *modo_ = nullptr, *asistido_ = nullptr, *estacion_ = nullptr;
    QComboBox *tx_ = nullptr, *time_ = nullptr;
    QLabel *lCategoria_ = nullptr, *lOverlay_ = nullptr, *lBanda_ = nullptr, *lPotencia_ = nullptr;
    QLabel *lModo_ = nullptr, *lAsistido_ = nullptr, *lEstacion_ = nullptr, *lTx_ = nullptr, *lTime_ = nullptr;
    QLabel *lOtro_ = nullptr, *lOffInicio_ = nullptr, *lOffFinal_ = nullptr;
    ui::CampoTexto *otroCategoria_ = nullptr;
    std::array<ui::CampoTexto *, 3> offInicio_{}, offFinal_{};
    std::array<QCheckBox *, kElementos> envia_{}, recibe_{};
    std::array<ui::CampoTexto *, kElementos> colEnv_{}, colRec_{};
    std::array<QLabel *, kElementos> lColEnv_{}, lColRec_{};
    QPushButton *configuracion_ = nullptr, *aceptar_ = nullptr, *cancelar_ = nullptr, *aceptarOpcion_ = nullptr;
    QRadioButton *opcionNumero_ = nullptr, *opcionLetras_ = nullptr;
};

} // namespace contestout
