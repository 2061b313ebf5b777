#pragma once
// QslBmp, "Imprimir dibujo para QSL": prints a picture for the operator's
// cards: a folder and its pictures (any format Qt reads), a preview, the
// print area in centimetres (the same Control fields as the card page) and
// the print, the picture stretched to the area at 60, 150 twips from the
// sheet's printable corner.

#include <QWidget>

#include <functional>
#include <memory>

class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeView;

namespace db {
class Database;
}
namespace impresion {
class Impresora;
}

namespace qsl {

struct ServiciosQslBmp {
    std::function<std::unique_ptr<impresion::Impresora>()> impresora;   // none: the system's default
    QString carpeta;                                                    // first folder shown
};

class QslBmp : public QWidget {
    Q_OBJECT
public:
    // Opens the book `rutaLibro`; throws db::Error.
    QslBmp(const QString &rutaLibro, ServiciosQslBmp servicios = {}, QWidget *parent = nullptr);
    ~QslBmp() override;

    void muestraCarpeta(const QString &carpeta);   // Dir1 change
    void eligeFichero(const QString &nombre);      // File1 click
    void aceptarClic();
    QLineEdit *altoBmp() const { return altoBmp_; }
    QLineEdit *anchoBmp() const { return anchoBmp_; }
    QListWidget *ficheros() const { return file1_; }
    QTreeView *carpetas() const { return dir1_; }
    const QString &rutaDibujo() const { return ruta_; }

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void CargaAreaImpresionBmp();
    void senalaCarpeta();

    std::unique_ptr<db::Database> libro_;
    ServiciosQslBmp servicios_;
    QString carpeta_, ruta_;
    QTreeView *dir1_ = nullptr;
    QFileSystemModel *modelo_ = nullptr;
    QListWidget *file1_ = nullptr;
    QLabel *image1_ = nullptr;
    QLineEdit *altoBmp_ = nullptr, *anchoBmp_ = nullptr;
    QPushButton *aceptar_ = nullptr, *cancelar_ = nullptr;
};

} // namespace qsl
