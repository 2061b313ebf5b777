#pragma once
// The locator and letters columns of a contest line taking and leaving the
// focus: the record-card key off while a new QSO's received locator or
// letters are typed, the line's two locators checked as a locator column is
// left, the received locator given to the station card that is stored with
// the QSO, and in "WLOTA" the repeat check once the letters received are
// typed. The rules are ColumnasLinea's FocoDeColumna; the window keeps the
// boxes, this reads and fills them.

#include <QObject>

class QString;
namespace ui { class CampoTexto; }

namespace contestlog {

class FLogConcurso;

class ColumnasConcurso : public QObject {
public:
    explicit ColumnasConcurso(FLogConcurso &v) : v_(v) {}

    // Follows the focus of the grid's boxes. Called once the boxes are built
    // and their own handlers (colour, trimming) connected: these run after
    // them, on the trimmed text.
    void conecta();

private:
    void entra(int fila, const QString &columna);
    void sale(ui::CampoTexto *celda, int fila, const QString &columna);

    FLogConcurso &v_;
};

} // namespace contestlog
