#pragma once
// The paged list grid both list dialogs are made of: panels of text cells
// over hidden lists, a cursor row, the row states "ALTA" and "MODIFICAR",
// the row buttons with their function keys and the help panel. A dialog
// adds its panels and columns, the defaults of a new row, the leave rules,
// the row checks and the copy from and back to the contest editor.
//
// The grid shows only what its lists hold: a cell takes typing only in the
// row being typed ("ALTA") or modified ("MODIFICAR"), whether it is reached
// with the keys or the mouse, and that row is stored or refused with a
// message before the list can be handed back.

#include <QDialog>
#include <QHash>
#include <QStringList>

#include <vector>

class QLabel;
class QPushButton;
class QWidget;

namespace ui { class CampoTexto; }

namespace contestlists {

class RejillaListas : public QDialog {
    Q_OBJECT
public:
    enum Boton { Aceptar, Cancelar, Finalizar, Modificar, Borra, Anadir, Anular, kBotones };
    QPushButton *boton(Boton b) const { return botones_[b]; }
    QLabel *informacion() const { return informacion_; }
    ui::CampoTexto *serie(int panel, int fila) const { return paneles_[size_t(panel)].serie[size_t(fila)]; }
    ui::CampoTexto *celda(int panel, int columna, int fila) const
    { return paneles_[size_t(panel)].celdas[size_t(columna)][size_t(fila)]; }
    QPushButton *entrada(int panel) const { return paneles_[size_t(panel)].entrada; }

    // Grid state, as the operator sees it.
    QString EstadoFila;
    int TeclasActivas = -1;
    int FilasPantalla = 0;
    int FilaMarcada = 0;
    int ElementoMarcado = 0;
    int NumeroElementos = 0;
    int ListaActiva = 0;
    std::vector<int> ElementosGrabados;
    bool soloConsulta() const { return soloConsulta_; }

    void CargaInformacion(int opcion);
    // The cursor and paging keys; true when the key was taken.
    bool KeyDown(int tecla);

protected:
    RejillaListas(bool soloConsulta, QWidget *parent);
    ~RejillaListas() override;

    struct Panel {
        QPushButton *entrada = nullptr;
        QWidget *marco = nullptr;
        std::vector<ui::CampoTexto *> serie;                  // by row
        std::vector<std::vector<ui::CampoTexto *>> celdas;     // by column, then row
        std::vector<QStringList *> listas;                     // by column
        int filas = 0;
        // The value columns a released row offers to Tab, in their tab
        // order; every other cell, and every control of the dialog, is no
        // tab stop (the cells are reached with Enter).
        std::vector<int> tabuladores;
    };
    // Adds a panel whose cells are made by the dialog and placed by it.
    // `longitudes` gives the maximum length of each value column.
    Panel &nuevoPanel(QWidget *marco, QPushButton *entrada, int filas, int columnas,
                      const std::vector<QStringList *> &listas, const std::vector<int> &longitudes);
    // Builds the shared buttons and the help label; the dialog places them.
    void creaComunes(const QString &finalizar, const QString &modificar, const QString &borra,
                     const QString &anadir, const QString &anular);
    void instalaTeclado();

    // What each dialog supplies.
    virtual QStringList valoresNuevos() const = 0;
    virtual bool verificaFila() = 0;   // shows its message and places the focus
    virtual void salidaCelda(int columna, int fila) {}
    virtual QString textoInformacion(int opcion) const = 0;
    virtual void copiaEntrada() = 0;   // lists in, entry buttons and ElementosGrabados set
    virtual void copiaSalida() = 0;
    virtual void ActivaBotonEntrada(bool activa) = 0;
    virtual bool teclasRejilla() const { return true; }
    virtual void trasBotones() {}      // after each button set
    virtual void trasAbrir(int panel) {}
    virtual void trasFinalizar(int panel) {}

    Panel &activo() { return paneles_[size_t(ListaActiva)]; }
    ui::CampoTexto *serieCursor();
    void enfoca(QWidget *w);
    void MuestraPagina();
    void MarcaFilaActual(bool pinta);
    void BloqueaFila(int modo, int indice);
    void LimpiaFilas();
    void EstadoBotonesCerrado();
    void EstadoBotonesExplorar();
    void EstadoBotonesEdicion();
    void AbrePanel(int panel);

    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

    std::vector<Panel> paneles_;
    bool soloConsulta_;

private:
    struct Posicion { int panel = 0, columna = -1, fila = 0; };   // columna -1: serial cell
    void activacion();
    void MuestraFila(int fila);
    void LimpiaFila(int indice);
    void UltimaPagina();
    void PaginaAnterior();
    void PaginaSiguiente();
    void NuevaFila();
    void abreAlta();
    void abandonaAlta();
    void GrabaFilaNueva();
    void GrabaFilaModificada();
    void ModificarClick();
    void AnadirClick();
    void AnularClick();
    void BorraClick();
    void FinalizarClick();
    void AceptarClick();
    void entraCelda(ui::CampoTexto *c);
    void saleCelda(ui::CampoTexto *c);
    bool clicCelda(ui::CampoTexto *c, const Posicion &pos, bool doble);
    int filaLibre(int panel) const;
    void abreAltaEn(int indice, ui::CampoTexto *celda);
    bool teclaFuncion(int tecla);
    void tabula(bool adelante);

    QPushButton *botones_[kBotones] = {};
    QLabel *informacion_ = nullptr;
    QHash<QObject *, Posicion> posiciones_;
    ui::CampoTexto *celdaFoco_ = nullptr;
    bool activado_ = false;
    int filaSuelta_ = -1;   // 0-based row of the active grid released by BloqueaFila; -1 none
};

} // namespace contestlists
