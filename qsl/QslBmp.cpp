#include "qsl/QslBmp.h"

#include "qsl/AreaImpresion.h"
#include "qsl/SalidasQsl.h"

#include "platform/db/Database.h"
#include "platform/print/Impresora.h"
#include "platform/print/ImpresoraSistema.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/ReglaCierre.h"
#include "platform/ui/Teclado.h"
#include "platform/ui/Ventanas.h"
#include "callsigns/ConversionTextos.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>

namespace qsl {

QslBmp::QslBmp(const QString &rutaLibro, ServiciosQslBmp servicios, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      libro_(std::make_unique<db::Database>(db::Database::open(rutaLibro))), servicios_(std::move(servicios))
{
    setObjectName(QStringLiteral("QslBmp"));
    setWindowTitle(QStringLiteral("Imprimir dibujo para QSL"));
    auto *todo = new QGridLayout(this);
    auto *frame3D1 = new QGroupBox(QStringLiteral("FICHERO BMP"), this);
    auto *f1 = new QGridLayout(frame3D1);
    modelo_ = new QFileSystemModel(this);
    modelo_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    modelo_->setRootPath(QDir::rootPath());
    dir1_ = new QTreeView(frame3D1);
    dir1_->setObjectName(QStringLiteral("Dir1"));
    dir1_->setModel(modelo_);
    for (int c = 1; c < modelo_->columnCount(); ++c)
        dir1_->hideColumn(c);
    dir1_->setHeaderHidden(true);
    file1_ = new QListWidget(frame3D1);
    file1_->setObjectName(QStringLiteral("File1"));
    aceptar_ = new QPushButton(QStringLiteral("&Aceptar"), frame3D1);
    aceptar_->setObjectName(QStringLiteral("Aceptar"));
    cancelar_ = new QPushButton(QStringLiteral("Cancelar"), frame3D1);
    cancelar_->setObjectName(QStringLiteral("Cancelar"));
    f1->addWidget(dir1_, 0, 0, 1, 2);
    f1->addWidget(file1_, 1, 0, 1, 2);
    f1->addWidget(aceptar_, 2, 0);
    f1->addWidget(cancelar_, 2, 1);
    todo->addWidget(frame3D1, 0, 0, 2, 1);

    auto *frame3D2 = new QGroupBox(QStringLiteral("IMAGEN SELECCIONADA"), this);
    auto *f2 = new QGridLayout(frame3D2);
    image1_ = new QLabel(frame3D2);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setFrameShape(QFrame::Box);
    image1_->setFixedSize(330, 220);
    image1_->setScaledContents(true);
    auto *text1 = new QLabel(
        QStringLiteral("Configurar previamente la impresora  para el número de copias que se necesiten"), frame3D2);
    text1->setWordWrap(true);
    auto *frame3D3 = new QGroupBox(QStringLiteral("AREA DE IMPRESION"), frame3D2);
    auto *f3 = new QGridLayout(frame3D3);
    altoBmp_ = new QLineEdit(frame3D3);
    anchoBmp_ = new QLineEdit(frame3D3);
    altoBmp_->setObjectName(QStringLiteral("AltoBmp"));
    anchoBmp_->setObjectName(QStringLiteral("AnchoBmp"));
    f3->addWidget(new QLabel(QStringLiteral("ALTO"), frame3D3), 0, 0);
    f3->addWidget(new QLabel(QStringLiteral("ANCHO"), frame3D3), 0, 1);
    f3->addWidget(altoBmp_, 1, 0);
    f3->addWidget(anchoBmp_, 1, 1);
    f2->addWidget(image1_, 0, 0, 1, 2);
    f2->addWidget(text1, 1, 0);
    f2->addWidget(frame3D3, 1, 1);
    todo->addWidget(frame3D2, 0, 1);
    auto *label1 = new QLabel(
        QStringLiteral("  En caso de tener problemas con los márgenes de la impresora se puede variar el AREA DE "
                       "IMPRESION,  entre un máximo de 10,5  x  14,84 y un mínimo de 7,00  x  10,00 cm., para "
                       "adaptarse a esos márgenes."),
        this);
    label1->setWordWrap(true);
    todo->addWidget(label1, 1, 1);

    connect(dir1_, &QTreeView::clicked, this, [this](const QModelIndex &i) { muestraCarpeta(modelo_->filePath(i)); });
    // The tree fills in as its folders are read: each folder read on the way
    // to the one shown opens the tree further down to it.
    connect(modelo_, &QFileSystemModel::directoryLoaded, this, [this](const QString &leida) {
        const QString prefijo = leida.endsWith(QLatin1Char('/')) ? leida : leida + QLatin1Char('/');
        if (carpeta_ == leida || carpeta_.startsWith(prefijo))
            senalaCarpeta();
    });
    connect(file1_, &QListWidget::itemClicked, this, [this](QListWidgetItem *it) { eligeFichero(it->text()); });
    connect(aceptar_, &QPushButton::clicked, this, &QslBmp::aceptarClic);
    connect(cancelar_, &QPushButton::clicked, this, &QWidget::close);
    // Closed from its frame, it leaves as Cancelar does.
    ui::cierraComo(this, cancelar_);

    CargaAreaImpresionBmp();
    muestraCarpeta(servicios_.carpeta.isEmpty() ? QDir::currentPath() : servicios_.carpeta);
    ui::quitaTabStops(this);   // Tab reaches no control
    resize(900, 520);
    ui::fijaBorde(this);
}

QslBmp::~QslBmp() = default;

void QslBmp::CargaAreaImpresionBmp()
{
    const auto filas = libro_->rows(QStringLiteral("SELECT AltoBmp, AnchoBmp FROM Control"));
    if (filas.empty())
        return;
    altoBmp_->setText(textoCm(callsigns::ConvierteTextoANumero(filas[0][0].toString())));
    anchoBmp_->setText(textoCm(callsigns::ConvierteTextoANumero(filas[0][1].toString())));
}

void QslBmp::muestraCarpeta(const QString &carpeta)
{
    carpeta_ = QDir::cleanPath(QFileInfo(carpeta).absoluteFilePath());
    senalaCarpeta();
    QStringList filtros;
    for (const QByteArray &f : QImageReader::supportedImageFormats())
        filtros << QStringLiteral("*.") + QString::fromLatin1(f);
    file1_->clear();
    file1_->addItems(QDir(carpeta).entryList(filtros, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

// The folder shown, selected in the tree with its parents open.
void QslBmp::senalaCarpeta()
{
    const QModelIndex i = modelo_->index(carpeta_);
    if (!i.isValid())
        return;
    for (QModelIndex p = i.parent(); p.isValid(); p = p.parent())
        dir1_->expand(p);
    dir1_->setCurrentIndex(i);
    dir1_->scrollTo(i, QAbstractItemView::PositionAtCenter);
}

void QslBmp::eligeFichero(const QString &nombre)
{
    const auto items = file1_->findItems(nombre, Qt::MatchExactly);
    if (!items.isEmpty())
        file1_->setCurrentItem(items.first());
    ruta_ = carpeta_ + QLatin1Char('/') + nombre;
    QImageReader lector(ruta_);
    const QImage img = lector.read();
    image1_->setPixmap(img.isNull() ? QPixmap() : QPixmap::fromImage(img));
}

void QslBmp::aceptarClic()
{
    if (!file1_->currentItem() || ruta_.isEmpty()) {
        ui::pitido();
        return;
    }
    const ResultadoArea r = VerificaAreaImpresion(altoBmp_->text(), anchoBmp_->text());
    if (!r.ok) {
        ui::pitido();
        if (!r.mensaje.isEmpty())
            ui::mensaje(r.mensaje, QString(), ui::Icono::Ninguno, ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
        (r.foco == CampoArea::Alto ? altoBmp_ : anchoBmp_)->setFocus();
        return;
    }
    QImageReader lector(ruta_);
    const QImage img = lector.read();
    if (img.isNull()) {
        ui::mensaje(QStringLiteral("No se puede leer el dibujo %1.").arg(QDir::toNativeSeparators(ruta_)),
                    QStringLiteral("Imprimir dibujo para QSL"), ui::Icono::Error, ui::Botones::Aceptar,
                    ui::Respuesta::Aceptar, this);
        return;
    }
    auto impresora = servicios_.impresora ? servicios_.impresora() : std::make_unique<impresion::ImpresoraSistema>();
    // FormQsl: the picture stretched to the area, at 60, 150 twips.
    bool ok = impresora->comienza();
    if (ok) {
        impresora->pintor().drawImage(QRectF(60, 150, double(r.ancho * 567.0f), double(r.alto * 567.0f)), img);
        ok = impresora->termina();
    }
    if (!ok) {
        impresora->abandona();
        ui::mensaje(QStringLiteral("La impresora no ha podido imprimir el dibujo."),
                    QStringLiteral("Imprimir dibujo para QSL"), ui::Icono::Error, ui::Botones::Aceptar,
                    ui::Respuesta::Aceptar, this);
        return;
    }
    altoBmp_->setText(r.textoAlto);
    anchoBmp_->setText(r.textoAncho);
    try {
        guardaAreaImpresion(*libro_, r.alto, r.ancho);
    } catch (const db::Error &e) {
        ui::mensaje(QStringLiteral("No se ha podido guardar el área de impresión.\n\n") + e.message(),
                    QStringLiteral("Imprimir dibujo para QSL"), ui::Icono::Error, ui::Botones::Aceptar,
                    ui::Respuesta::Aceptar, this);
    }
}

void QslBmp::keyPressEvent(QKeyEvent *e)
{
    const bool sinModificador = !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    if (sinModificador && e->key() == Qt::Key_F12 && aceptar_->isEnabled()) {
        aceptar_->setFocus();
        aceptarClic();
        return;
    }
    if (sinModificador && e->key() == Qt::Key_Escape && cancelar_->isEnabled()) {
        cancelar_->setFocus();
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace qsl
