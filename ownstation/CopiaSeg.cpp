#include "ownstation/CopiaSeg.h"

#include "ownstation/Renumeracion.h"

#include "qso/AvisadorVentana.h"

#include "platform/ui/BarraAvance.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/ReglaCierre.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace ownstation {

namespace {

QLabel *caja(const QString &texto, const QColor &fondo)
{
    auto *l = new QLabel(texto);
    l->setAutoFillBackground(true);
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, fondo);
    l->setPalette(p);
    return l;
}

} // namespace

QString TextoBytes(qint64 n)
{
    QString d = QString::number(std::abs(n));
    for (int i = d.size() - 3; i > 0; i -= 3)
        d.insert(i, QLatin1Char(','));
    return n < 0 ? QLatin1Char('-') + d : d;
}

QStringList SoportesOfrecidos(const QStringList &puntosDeMontaje)
{
    // Removable media first; the operator's home folder after them, and
    // "Otra carpeta..." for anything else.
    QStringList extraibles;
    for (const QString &p : puntosDeMontaje)
        if (EsSoporteExtraible(p))
            extraibles << p;
    extraibles.sort();
    return extraibles + QStringList{QDir::homePath()};
}

QWidget *abreCopiaSeg(const shell::PeticionModulo &peticion, const SoporteCopia *soporte,
                      const QStringList &puntosDeMontaje)
{
    static const SoporteCopia sistema;
    return new CopiaSeg(peticion.sesion, soporte ? *soporte : sistema, SoportesOfrecidos(puntosDeMontaje),
                        peticion.menu);
}

CopiaSeg::CopiaSeg(shell::Sesion &sesion, const SoporteCopia &soporte, const QStringList &soportes,
                   QWidget *parent)
    : QDialog(parent), sesion_(sesion), soporte_(soporte), avisos_(std::make_unique<qso::AvisadorVentana>(this))
{
    setObjectName(QStringLiteral("CopiaSeg"));
    setWindowTitle(QStringLiteral("COPIAS DE SEGURIDAD"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 224));
    setPalette(pal);
    setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));

    salvar_ = new QPushButton(QStringLiteral("&Salvar"));
    salvar_->setObjectName(QStringLiteral("Salvar"));
    recupera_ = new QPushButton(QStringLiteral("&Recuperar"));
    recupera_->setObjectName(QStringLiteral("Recupera"));
    soportes_ = new QComboBox;
    soportes_->setObjectName(QStringLiteral("Soporte"));
    soportes_->addItems(soportes);
    otraCarpeta_ = new QPushButton(QStringLiteral("Otra carpeta..."));
    label3_ = new QLabel(QStringLiteral("Bytes a Salvar"));
    label4_ = new QLabel(QStringLiteral("Bytes Salvados"));
    text1_ = new QLineEdit;
    text1_->setObjectName(QStringLiteral("Text1"));
    text2_ = new QLineEdit;
    text2_->setObjectName(QStringLiteral("Text2"));
    for (QLineEdit *t : {text1_, text2_}) {
        t->setReadOnly(true);
        t->setFocusPolicy(Qt::NoFocus);
        t->setAlignment(Qt::AlignRight);
    }
    frame1_ = new QGroupBox;
    frame1_->setObjectName(QStringLiteral("Frame1"));
    labelFichero_ = caja(QString(), QColor(128, 255, 128));
    labelFichero_->setObjectName(QStringLiteral("LabelFichero"));
    labelDirectorio_ = caja(QString(), QColor(128, 255, 128));
    labelDirectorio_->setObjectName(QStringLiteral("LabelDirectorio"));
    file1_ = new QListWidget;
    file1_->setObjectName(QStringLiteral("File1"));
    aceptar_ = new QPushButton(QStringLiteral("&Aceptar"));
    aceptar_->setObjectName(QStringLiteral("Aceptar"));
    cancelar_ = new QPushButton(QStringLiteral("&Cancelar"));
    cancelar_->setObjectName(QStringLiteral("Cancelar"));
    salir_ = new QPushButton(QStringLiteral("FIN"));
    salir_->setObjectName(QStringLiteral("Salir"));
    label5_ = new QLabel;
    label5_->setObjectName(QStringLiteral("Label5"));
    label5_->hide();
    panelProceso_ = new QGroupBox;
    panelProceso_->setObjectName(QStringLiteral("PanelProceso"));
    panelCuentas_ = new QProgressBar;
    panelCuentas_->setObjectName(QStringLiteral("PanelCuentas"));
    panelCuentas_->setRange(0, 100);
    panelCuentas_->setValue(0);
    (new QVBoxLayout(panelProceso_))->addWidget(panelCuentas_);
    for (QPushButton *b : {salvar_, recupera_, aceptar_, cancelar_, salir_, otraCarpeta_})
        b->setAutoDefault(false);

    auto *arriba = new QHBoxLayout;
    arriba->addWidget(salvar_);
    arriba->addStretch();
    arriba->addWidget(recupera_);
    auto *medio = new QHBoxLayout;
    medio->addWidget(caja(QStringLiteral("SOPORTE: "), QColor(192, 192, 192)));
    medio->addWidget(soportes_, 1);
    medio->addWidget(otraCarpeta_);
    auto *cuentas = new QGridLayout;
    cuentas->addWidget(label3_, 0, 0);
    cuentas->addWidget(text1_, 0, 1);
    cuentas->addWidget(label4_, 0, 2);
    cuentas->addWidget(text2_, 0, 3);
    auto *marco = new QGridLayout(frame1_);
    marco->addWidget(caja(QStringLiteral("FICHERO: "), QColor(192, 192, 192)), 0, 0);
    marco->addWidget(labelFichero_, 0, 1, 1, 2);
    marco->addWidget(caja(QStringLiteral("DIRECTORIO: "), QColor(192, 192, 192)), 1, 0);
    marco->addWidget(labelDirectorio_, 1, 1, 1, 2);
    marco->addWidget(file1_, 2, 0, 4, 2);
    marco->addWidget(aceptar_, 2, 2);
    marco->addWidget(cancelar_, 3, 2);
    marco->addWidget(salir_, 4, 2);
    marco->addWidget(label5_, 6, 0, 1, 3);
    auto *l = new QVBoxLayout(this);
    l->addLayout(arriba);
    l->addLayout(medio);
    l->addLayout(cuentas);
    l->addWidget(frame1_);
    l->addWidget(panelProceso_);

    // Only the program's databases: the other files of the folder (the lock,
    // the ports list, the shipped licence texts) are no backup's business.
    file1_->addItems(BasesDeCarpeta(sesion_.rutas.datos));
    labelDirectorio_->setText(QDir::toNativeSeparators(sesion_.rutas.datos));
    // FICHERO names the file the operator chose, by a click or the keys, and
    // only that: the row the list makes current when it gets the focus, with
    // nothing highlighted, is no choice.
    connect(file1_, &QListWidget::itemSelectionChanged, this, [this] {
        if (Modo != QLatin1String("SALVAR"))
            return;
        const QList<QListWidgetItem *> elegidos = file1_->selectedItems();
        labelFichero_->setText(elegidos.isEmpty() ? QString() : elegidos.first()->text());
    });
    connect(salvar_, &QPushButton::clicked, this, &CopiaSeg::salvarClick);
    connect(recupera_, &QPushButton::clicked, this, &CopiaSeg::recuperaClick);
    connect(aceptar_, &QPushButton::clicked, this, &CopiaSeg::aceptarClick);
    connect(cancelar_, &QPushButton::clicked, this, &CopiaSeg::cancelarClick);
    connect(salir_, &QPushButton::clicked, this, &QDialog::accept);
    // Closed from its frame, it leaves as FIN does, and not while an operation goes on.
    ui::cierraComo(this, salir_);
    connect(otraCarpeta_, &QPushButton::clicked, this, &CopiaSeg::eligeCarpeta);

    file1_->setEnabled(false);
    aceptar_->setEnabled(false);
    cancelar_->setEnabled(false);
    reiniciaVentana();
    resize(560, 520);
}

CopiaSeg::~CopiaSeg() = default;

void CopiaSeg::fijaSoporte(const QString &carpeta)
{
    int i = soportes_->findText(carpeta);
    if (i < 0) {
        soportes_->insertItem(0, carpeta);
        i = 0;
    }
    soportes_->setCurrentIndex(i);
}

QString CopiaSeg::soporteElegido() const { return soportes_->currentText(); }

void CopiaSeg::eligeCarpeta()
{
    const QString c = QFileDialog::getExistingDirectory(this, QStringLiteral("Carpeta de la copia de seguridad"),
                                                        soporteElegido());
    if (!c.isEmpty())
        fijaSoporte(c);
}

ServiciosCopia CopiaSeg::servicios()
{
    ServiciosCopia s;
    s.avisos = avisos_.get();
    s.soporte = &soporte_;
    s.avance = ui::avanceEnBarra(panelCuentas_);
    s.fase = [this](const QString &t) {
        panelProceso_->setTitle(t);
        ui::repinta();
    };
    s.copiados = [this](qint64 n) { text2_->setText(TextoBytes(n)); };
    s.eligeFichero = [this](const QStringList &c) {
        bool ok = false;
        const QString e = QInputDialog::getItem(this, QStringLiteral("BASE DE DATOS A RECUPERAR"),
                                                QStringLiteral("La copia guarda los 12 primeros caracteres del nombre.\n"
                                                               "Elija la base de datos que recupera:"),
                                                c, 0, false, &ok);
        return ok ? e : QString();
    };
    return s;
}

void CopiaSeg::habilitaOperacion(bool en)
{
    file1_->setEnabled(en && Modo == QLatin1String("SALVAR"));
    aceptar_->setEnabled(en);
    cancelar_->setEnabled(en);
    salvar_->setEnabled(!en);
    recupera_->setEnabled(!en);
    salir_->setEnabled(!en);
    soportes_->setEnabled(!en);
    otraCarpeta_->setEnabled(!en);
}

void CopiaSeg::salvarClick()
{
    identificador_ = IdentificadorCopia();
    file1_->clearSelection();
    file1_->setCurrentRow(-1);
    labelFichero_->clear();
    Modo = QStringLiteral("SALVAR");
    habilitaOperacion(true);
    text1_->setText(QStringLiteral("0"));
    text2_->setText(QStringLiteral("0"));
    labelDirectorio_->setText(QDir::toNativeSeparators(sesion_.rutas.datos));
    label3_->setText(QStringLiteral("Bytes a Salvar"));
    label4_->setText(QStringLiteral("Bytes Salvados"));
    frame1_->setTitle(QStringLiteral("SELECCIONE FICHERO A SALVAR"));
    aceptar_->setFocus();
}

void CopiaSeg::recuperaClick()
{
    Modo = QStringLiteral("RECUPERAR");
    salvar_->setEnabled(false);
    recupera_->setEnabled(false);
    salir_->setEnabled(false);
    // While the copy is looked at (and maybe refused), no figure of an earlier run is shown.
    text1_->clear();
    text2_->clear();
    labelFichero_->clear();
    label3_->setText(QStringLiteral("Bytes a Recuperar"));
    label4_->setText(QStringLiteral("Bytes Recuperados"));
    ServiciosCopia s = servicios();
    recuperacion_ = PreparaRecuperacion(soporteElegido(), sesion_.rutas.datos, s);
    if (!recuperacion_) {
        reiniciaVentana();
        return;
    }
    text1_->setText(TextoBytes(recuperacion_->primera.restantes));
    text2_->setText(QStringLiteral("0"));
    labelFichero_->setText(recuperacion_->destino);
    labelDirectorio_->setText(recuperacion_->primera.carpeta);
    label3_->setText(QStringLiteral("Bytes a Recuperar"));
    label4_->setText(QStringLiteral("Bytes Recuperados"));
    frame1_->setTitle(QStringLiteral("BASE DE DATOS A RECUPERAR"));
    habilitaOperacion(true);
    aceptar_->setFocus();
}

void CopiaSeg::aceptarClick()
{
    if (!aceptar_->isEnabled())
        return;
    if (labelFichero_->text().isEmpty()) {
        ui::mensaje(QStringLiteral("Debe de Seleccionar un fichero"), QStringLiteral("ERROR"), ui::Icono::Error,
                    ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
        aceptar_->setFocus();
        return;
    }
    file1_->setEnabled(false);
    aceptar_->setEnabled(false);
    cancelar_->setEnabled(false);
    ServiciosCopia s = servicios();
    if (Modo == QLatin1String("SALVAR")) {
        const QString origen = QDir(sesion_.rutas.datos).filePath(labelFichero_->text());
        const qint64 largo = QFileInfo(origen).size();
        text1_->setText(TextoBytes(largo));
        label5_->setText(QStringLiteral("Disquetes necesarios : ")
                         + QString::number(VolumenesNecesarios(largo, soporte_.bytesLibres(soporteElegido()))));
        label5_->show();
        ui::repinta();
        // A backup that ends early shows no figures of its own.
        if (!SalvaFichero(origen, soporteElegido(), identificador_, s)) {
            text1_->clear();
            text2_->clear();
        }
    } else if (Modo == QLatin1String("RECUPERAR") && recuperacion_) {
        FicherosProtegidos p{QFileInfo(sesion_.rutas.RutaLibro).fileName(), QFileInfo(sesion_.rutas.RutaPaises).fileName()};
        // A restore that does not complete shows no figures of its own either.
        if (!RecuperaFichero(*recuperacion_, sesion_.rutas.datos, p, sesion_.rutas.RutaLibro, s)) {
            text1_->clear();
            text2_->clear();
            RestauraFicheros(*avisos_);
        }
        recuperacion_.reset();
    }
    reiniciaVentana();
}

void CopiaSeg::cancelarClick()
{
    if (!cancelar_->isEnabled())
        return;
    text1_->clear();
    text2_->clear();
    recuperacion_.reset();
    reiniciaVentana();
}

void CopiaSeg::reiniciaVentana()
{
    Modo.clear();
    file1_->clearSelection();
    file1_->setCurrentRow(-1);
    habilitaOperacion(false);
    panelProceso_->setTitle(QString());
    frame1_->setTitle(QString());
    panelCuentas_->setValue(0);
    label5_->hide();
    salvar_->setFocus();
}

void CopiaSeg::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return QDialog::keyPressEvent(e);
    if (e->key() == Qt::Key_F12) {
        if (aceptar_->isEnabled()) {
            aceptar_->setFocus();
            aceptarClick();
        }
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        if (cancelar_->isEnabled()) {
            cancelar_->setFocus();
            cancelarClick();
        }
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(e);
}

void CopiaSeg::closeEvent(QCloseEvent *e)
{
    if (!salir_->isEnabled())
        e->ignore();
    else
        QDialog::closeEvent(e);
}

// Esc is the Cancelar key, never a close: only FIN closes the window.
void CopiaSeg::reject()
{
    if (salir_->isEnabled())
        QDialog::reject();
}

} // namespace ownstation
