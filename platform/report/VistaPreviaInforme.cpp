/*
 * Shows a laid-out report one page at a time and sends it to a printer or a PDF file. Buttons and
 * keys move through irAPagina, which keeps pagina_ inside the report and has pinta render that
 * page afresh. Output does not use the picture on screen: imprimeEn and guardaPdfEn hand the work
 * to motor_ and tell the user when it fails.
 */
#include "platform/report/VistaPreviaInforme.h"

#include "platform/ui/Mensajes.h"
#include "platform/ui/ReglaCierre.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace informes {

VistaPreviaInforme::VistaPreviaInforme(MotorInforme motor, QWidget *parent)
    : QWidget(parent, Qt::Window), motor_(std::move(motor))
{
    // Reads motor_, since the parameter has already been moved from. A report without a title
    // shows its template name, and muestra may replace either.
    setWindowTitle(motor_.informe().titulo().isEmpty() ? motor_.informe().nombre()
                                                       : motor_.informe().titulo());
    auto *botonera = new QHBoxLayout;
    auto *imprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    auto *pdf = new QPushButton(QStringLiteral("&Guardar PDF"), this);
    primera_ = new QPushButton(QStringLiteral("|<"), this);
    anterior_ = new QPushButton(QStringLiteral("<"), this);
    siguiente_ = new QPushButton(QStringLiteral(">"), this);
    ultima_ = new QPushButton(QStringLiteral(">|"), this);
    auto *cerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    indicador_ = new QLabel(this);
    primera_->setToolTip(QStringLiteral("Primera página"));
    anterior_->setToolTip(QStringLiteral("Página anterior"));
    siguiente_->setToolTip(QStringLiteral("Página siguiente"));
    ultima_->setToolTip(QStringLiteral("Última página"));
    botonera->addWidget(imprimir);
    botonera->addWidget(pdf);
    botonera->addSpacing(20);
    botonera->addWidget(primera_);
    botonera->addWidget(anterior_);
    botonera->addWidget(indicador_);
    botonera->addWidget(siguiente_);
    botonera->addWidget(ultima_);
    botonera->addStretch();
    botonera->addWidget(cerrar);

    hoja_ = new QLabel(this);
    hoja_->setAlignment(Qt::AlignCenter);
    desplazamiento_ = new QScrollArea(this);
    desplazamiento_->setWidget(hoja_);
    // Lets the label grow to fill the view, so a small page sits centred; a larger one gets scroll
    // bars.
    desplazamiento_->setWidgetResizable(true);
    desplazamiento_->setBackgroundRole(QPalette::Dark);

    auto *marco = new QVBoxLayout(this);
    marco->addLayout(botonera);
    marco->addWidget(desplazamiento_, 1);

    connect(imprimir, &QPushButton::clicked, this, &VistaPreviaInforme::imprimir);
    connect(pdf, &QPushButton::clicked, this, &VistaPreviaInforme::guardarPdf);
    connect(primera_, &QPushButton::clicked, this, &VistaPreviaInforme::primera);
    connect(anterior_, &QPushButton::clicked, this, &VistaPreviaInforme::anterior);
    connect(siguiente_, &QPushButton::clicked, this, &VistaPreviaInforme::siguiente);
    connect(ultima_, &QPushButton::clicked, this, &VistaPreviaInforme::ultima);
    connect(cerrar, &QPushButton::clicked, this, &QWidget::close);
    // Closed from its frame, it goes as Cerrar does.
    ui::cierraComo(this, cerrar);
    // Comes last because it writes to the labels and the four page buttons created above.
    pinta();
}

VistaPreviaInforme *VistaPreviaInforme::muestra(MotorInforme motor, const QString &titulo,
                                                const QRect &geometria, QWidget *padre)
{
    // The owner is the whole window of padre, not the inner widget. Without padre the preview
    // stands alone.
    QWidget *ventana = padre ? padre->window() : nullptr;
    auto *v = new VistaPreviaInforme(std::move(motor), ventana);
    // The caller must not keep the returned pointer beyond the closing of the window.
    v->setAttribute(Qt::WA_DeleteOnClose);
    // A modal dialog blocks every window outside it: the preview opened
    // from one must belong to it and be modal itself.
    if (ventana && (ventana->isModal() || QApplication::activeModalWidget()))
        v->setWindowModality(Qt::ApplicationModal);
    if (!titulo.isEmpty())
        v->setWindowTitle(titulo);
    // A default QRect is not valid, so leaving the argument out gives the 900 x 700 size and lets
    // the system choose the place.
    if (geometria.isValid()) {
        // The place is the whole window's, its title bar included: a frame
        // put above the screen's top could not be moved or closed there.
        v->resize(geometria.size());
        // move() places the frame's corner, whereas setGeometry() would place the area inside it.
        v->move(geometria.topLeft());
    } else
        v->resize(900, 700);
    v->show();
    return v;
}

void VistaPreviaInforme::irAPagina(int pagina)
{
    // The engine has at least one page, even for an empty table, so the upper limit is never below
    // 0. The slots can therefore ask for pagina_ - 1 or pagina_ + 1 without checks of their own.
    pagina = std::clamp(pagina, 0, motor_.paginas() - 1);
    // Spares a new rendering when the page stays the same, as with PageUp on the first page.
    if (pagina == pagina_)
        return;
    pagina_ = pagina;
    pinta();
}

// Brings the picture, the page label and the buttons into line with pagina_, so it must run after
// any change to it.
void VistaPreviaInforme::pinta()
{
    const QScreen *pantalla = screen();
    // Rendering at the screen's resolution shows the sheet at about its nominal size; 96 serves
    // when there is no screen to ask.
    const double ppp = pantalla ? pantalla->logicalDotsPerInch() : 96.0;
    hoja_->setPixmap(QPixmap::fromImage(motor_.imagenPagina(pagina_, std::round(ppp))));
    indicador_->setText(
        QStringLiteral("Página %1 de %2").arg(pagina_ + 1).arg(motor_.paginas()));
    // Both backward buttons go off on the first page and both forward ones on the last; a
    // single-page report disables all four.
    primera_->setEnabled(pagina_ > 0);
    anterior_->setEnabled(pagina_ > 0);
    siguiente_->setEnabled(pagina_ + 1 < motor_.paginas());
    ultima_->setEnabled(pagina_ + 1 < motor_.paginas());
}

bool VistaPreviaInforme::imprimeEn(QPrinter &impresora)
{
    // The engine measures from the paper's corner, so the printer's origin must be there and not
    // at its printable area. It is set here as well because this method can be called without the
    // dialog.
    impresora.setFullPage(true);
    if (motor_.imprime(impresora))
        return true;
    ui::mensaje(QStringLiteral("No se ha podido imprimir el informe."), QStringLiteral("ERROR"),
                ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
    return false;
}

bool VistaPreviaInforme::guardaPdfEn(const QString &ruta)
{
    QString error;
    if (motor_.guardaPdf(ruta, &error))
        return true;
    // Shows the reason guardaPdf gave, which includes the path.
    ui::mensaje(error, QStringLiteral("ERROR"), ui::Icono::Error, ui::Botones::Aceptar,
                ui::Respuesta::Aceptar, this);
    return false;
}

void VistaPreviaInforme::imprimir()
{
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setFullPage(true);
    // The dialog opens with the template's paper. imprime applies that layout again, so a paper
    // size picked in the dialog does not replace it.
    impresora.setPageLayout(motor_.informe().disenoPagina());
    // A title given to muestra thus names the print job as well.
    impresora.setDocName(windowTitle());
    QPrintDialog dialogo(&impresora, this);
    dialogo.setWindowTitle(QStringLiteral("Imprimir"));
    if (dialogo.exec() == QDialog::Accepted)
        imprimeEn(impresora);
}

void VistaPreviaInforme::guardarPdf()
{
    // Proposes the template's name in the user's home folder, not the title, which may hold
    // characters a file name cannot.
    const QString propuesta =
        QDir::home().filePath(motor_.informe().nombre() + QStringLiteral(".pdf"));
    const QString ruta = QFileDialog::getSaveFileName(this, QStringLiteral("Guardar como PDF"),
                                                      propuesta, QStringLiteral("PDF (*.pdf)"));
    // Cancelling the dialog returns an empty path, and nothing is written.
    if (!ruta.isEmpty())
        guardaPdfEn(ruta);
}

// Receives the keys that the focused child has not used up. Keys not handled here go to the base
// class, which lets them travel on to the parent.
void VistaPreviaInforme::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_PageDown:
        siguiente();
        break;
    case Qt::Key_PageUp:
        anterior();
        break;
    case Qt::Key_Home:
        primera();
        break;
    case Qt::Key_End:
        ultima();
        break;
    case Qt::Key_Escape:
        close();
        break;
    default:
        QWidget::keyPressEvent(e);
    }
}

} // namespace informes
