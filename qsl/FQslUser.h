#pragma once
// FQslUser, "Formatizar QSL de usuario": the operator's card layout, a line
// per QslUser row (column, row, colour, font size, print or not) and the card
// size, with a preview on the card page and a test print.

#include "labelstore/TextoEstacionQsl.h"
#include "qsl/CeldasQslUser.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <array>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class Database;
}
namespace impresion {
class Impresora;
}
namespace shell {
struct Sesion;
}
namespace ui {
class Activacion;
}

namespace qsl {

struct ServiciosFQslUser {
    std::function<std::unique_ptr<impresion::Impresora>()> impresora;   // none: the system's default
    // The preview, shown modally (none: VistaTarjeta until its double click).
    std::function<void(const etiquetas::PaginaQsl &, QWidget *padre)> muestraVista;
};

class FQslUser : public QWidget {
    Q_OBJECT
public:
    // Opens the session's book; throws db::Error.
    FQslUser(shell::Sesion &sesion, ServiciosFQslUser servicios = {}, QWidget *parent = nullptr);
    ~FQslUser() override;

    enum Columna { Dato, Col, Fila, Color, VerColor, TextFont, Imprimir, kColumnas };
    int lineas() const { return int(lineas_.size()); }
    QLineEdit *celda(int linea, Columna c) const { return lineas_.at(linea).at(c); }
    QLineEdit *alto() const { return alto_; }
    QLineEdit *ancho() const { return ancho_; }
    QPushButton *boton(const QString &nombre) const;

    void modificarClic();
    void aceptarClic();
    void cancelarClic();
    void visualizarClic();
    void pruebaImprimirClic();
    // Leaving a cell: the cell's rule; false put the focus back.
    bool dejaCelda(QLineEdit *celda);
    // The page as the stored layout puts it (preview and test print).
    etiquetas::PaginaQsl paginaCompuesta();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void CargaValoresQslUser();
    void ActivaBotonesQslUser(bool ver);
    void BloqueaCasillasQslUser(int bloquea);
    void pintaMuestra(QLineEdit *muestra, int color);
    std::optional<CeldaQslUser> tipo(QLineEdit *c) const;
    QLineEdit *siguiente(QLineEdit *c) const;

    shell::Sesion &sesion_;
    ServiciosFQslUser servicios_;
    std::unique_ptr<db::Database> libro_;
    etiquetas::PaginasQsl paginas_;
    std::vector<qint64> filas_;   // rowid of each line's row
    std::vector<std::array<QLineEdit *, kColumnas>> lineas_;
    QLineEdit *alto_ = nullptr, *ancho_ = nullptr;
    std::vector<QPushButton *> botones_;
    ui::Activacion *activacion_ = nullptr;
};

} // namespace qsl
