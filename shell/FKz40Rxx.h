#pragma once
// The main window: start notice, the operator's session and the main menu.
// It stays for the whole run; the program ends only through it ("SALIR" or
// the hand-over to an outside importer). Its activation (first showing, and
// each return from one of our own windows) runs the start-up lists.

#include "shell/Arranque.h"
#include "shell/CicloSesion.h"
#include "shell/EstacionBase.h"
#include "shell/Modulos.h"
#include "shell/OpcionesMenu.h"
#include "shell/Sesion.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace dde { class Lanzador; class ServidorDde; class TemaDde; }
namespace ui { class Activacion; }

namespace shell {

class FKz40Rxx : public QWidget {
    Q_OBJECT
public:
    // `servidor` serves the topic "FKz40" to the cluster client; may be null.
    FKz40Rxx(Sesion &sesion, dde::Lanzador &lanzador, const Modulos &modulos, dde::ServidorDde *servidor,
             ListasArranque listas = {}, QWidget *parent = nullptr);
    ~FKz40Rxx() override;

    // ---- handlers, public so that tests drive them as the operator would
    void iniciarClick();
    void procesaMenu(GrupoMenu grupo, int indice);
    void informaOpcion(GrupoMenu grupo, int indice);
    void resaltaOpcion(GrupoMenu grupo, int indice);
    void quitaResaltado();
    void aceptarDiseno();

    // ---- state, for the windows that read it and for tests
    bool menuMostrado() const { return menuMostrado_; }
    bool terminado() const { return terminado_; }
    int activacionesEjecutadas() const { return activaciones_; }
    const CicloSesion &ciclo() const { return ciclo_; }
    bool opcionDisponible(GrupoMenu grupo, int indice) const;
    int opcionResaltada(GrupoMenu grupo) const { return resaltada_[int(grupo)]; }
    bool opcionConResalte(GrupoMenu grupo, int indice) const;

    QLabel *notifica() const { return notifica_; }
    QLabel *informa() const { return informa_; }
    QLabel *logo() const { return logo_; }
    QLabel *label4() const { return label4_; }
    QLabel *label28() const { return label28_; }
    QLabel *avisoIniciar() const { return avisoIniciar_; }
    QPushButton *botonIniciar() const { return iniciar_; }
    QGroupBox *marco(GrupoMenu grupo) const { return marcos_[int(grupo)]; }
    QGroupBox *panelDiseno() const { return panelDiseno_; }
    QLabel *titulo(GrupoMenu grupo, int indice) const { return filas_[int(grupo)][indice].titulo; }
    QFrame *franja(GrupoMenu grupo, int indice) const { return filas_[int(grupo)][indice].franja; }

signals:
    // The program is to end now (PermitirSalida is set): app/ quits.
    void terminar();
    // A run of the every-activation list has ended.
    void activada(bool primera);

protected:
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    struct Fila {
        QLabel *titulo = nullptr;
        QFrame *franja = nullptr;
    };

    void construye();
    QGroupBox *construyeGrupo(GrupoMenu grupo, const QString &titulo);
    void carga();
    void activacion(bool primera);
    void revisaFicheros();
    // Whether a repair since the last activation replaced a file of the
    // session (sesion.FicherosReparados, then emptied); the register's
    // repair makes the book it names the current one.
    bool releeReparados();
    void compruebaDiplomas();
    void muestraFallos(const ResultadoPasos &r);
    void muestraAviso(const AvisoShell &a);
    // CargaEstacionBase, its message shown. `paraPaises`: the countries
    // editor, where a prefix missing for the own call is added, opens with
    // a station whose call only lacks its country.
    bool estacionUsable(bool paraPaises = false);
    bool confirmaImportacion();
    void ejecutaOpcion(const OpcionMenu &o);
    void abreModulo(const QString &nombre, Apertura apertura, const QString &parametro);
    void vuelveDeModulo();
    void arrancaYTermina(const QString &programa);
    void salir();
    void termina();
    void pintaFila(GrupoMenu grupo, int indice, bool resaltada);

    Sesion &sesion_;
    dde::Lanzador &lanzador_;
    const Modulos &modulos_;
    ListasArranque listas_;
    CicloSesion ciclo_;
    ui::Activacion *activacion_ = nullptr;
    dde::TemaDde *tema_ = nullptr;

    bool primeraActivacion_ = true;
    bool menuMostrado_ = false;
    bool terminado_ = false;
    bool enModulo_ = false;
    int activaciones_ = 0;
    QString avisoCarga_;
    QString ficheroAvisoCarga_;
    QString ultimosFallos_;
    QStringList danosAvisados_;   // damaged files told of, each once while it stays damaged
    QStringList danosEnPasos_;    // files the steps found damaged, told of once
    std::array<int, 3> resaltada_{{0, 0, 0}};
    int diseno_ = 1;   // EtiquetaQsl

    QGroupBox *saludo_ = nullptr;
    QLabel *logo_ = nullptr;
    QLabel *label4_ = nullptr;
    QLabel *label28_ = nullptr;
    QLabel *informa_ = nullptr;
    QLabel *image2_ = nullptr;
    QLabel *notifica_ = nullptr;
    QPushButton *iniciar_ = nullptr;
    QLabel *avisoIniciar_ = nullptr;
    std::array<QGroupBox *, 3> marcos_{};
    std::array<std::array<Fila, 9>, 3> filas_{};
    QGroupBox *panelDiseno_ = nullptr;
    std::array<QRadioButton *, 4> disenos_{};
};

} // namespace shell
