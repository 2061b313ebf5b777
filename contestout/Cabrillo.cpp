#include "contestout/Cabrillo.h"

#include "qso/AvisadorVentana.h"
#include "qso/Validaciones.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/ui/CampoTexto.h"
#include "platform/ui/Mensajes.h"
#include "platform/ui/Teclado.h"
#include "platform/ui/ReglaCierre.h"
#include "platform/ui/Ventanas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <vector>

namespace contestout {

using namespace contestdefs;

namespace {

const QString kEnBlanco =
    QStringLiteral(" Este dato no se puede dejar en blanco. Si no consta en las Bases utilice 'No aplicable'");
const QString kDatoEnBlanco = QStringLiteral("Este Dato no se puede dejar en blanco");

void pintaFondo(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

void llena(QComboBox *c, const ListaCategoria &l)
{
    c->clear();
    c->addItems(l.filas);
    c->setCurrentIndex(l.elegida);
}

// The stored word, else the first entry.
void elige(QComboBox *c, const QString &palabra)
{
    const int i = c->findText(palabra, Qt::MatchExactly | Qt::MatchCaseSensitive);
    c->setCurrentIndex(i >= 0 ? i : (c->count() > 0 ? 0 : -1));
}

QString elegido(const QComboBox *c) { return c->currentIndex() >= 0 ? c->currentText() : QString(); }

} // namespace

Cabrillo::Cabrillo(qint64 numeroOrdenConcurso, QString &nombreConcurso, const Concurso &definicion,
                   const QString &rutaConcursos, QWidget *parent)
    : QDialog(parent), numero_(numeroOrdenConcurso), nombre_(nombreConcurso), definicion_(definicion),
      rutaConcursos_(rutaConcursos)
{
    setObjectName(QStringLiteral("Cabrillo"));
    setWindowTitle(QStringLiteral("Formato Cabrillo"));
    setModal(true);
    construye();
    panelCabrillo_->setTitle(QStringLiteral("Configurar FORMATO CABRILLO para ") + nombre_);
    // The activation: the 2.0 lists, the types, then the stored settings.
    Cargando = true;
    CargaComboCabrillo20();
    catConcurso_->clear();
    catConcurso_->addItems(TiposConcursoCabrillo());
    catConcurso_->setCurrentIndex(-1);
    CargaResumenCabrillo();
    Cargando = false;
    ui::ajustaAPantalla(this);
}

void Cabrillo::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void Cabrillo::reject()
{
    nombre_.clear();
    QDialog::reject();
}

QComboBox *Cabrillo::lista(const char *nombre) const { return findChild<QComboBox *>(QLatin1String(nombre)); }

ui::CampoTexto *Cabrillo::offTime(bool final_, int periodo) const
{
    return (final_ ? offFinal_ : offInicio_).at(size_t(periodo - 1));
}

void Cabrillo::construye()
{
    // PanelOpciones takes PanelCabrillo's place: both in one cell.
    auto *raiz = new QGridLayout(this);
    panelCabrillo_ = new QGroupBox(this);
    panelCabrillo_->setObjectName(QStringLiteral("PanelCabrillo"));
    raiz->addWidget(panelCabrillo_, 0, 0);
    auto *pc = new QVBoxLayout(panelCabrillo_);

    auto *tipo = new QHBoxLayout;
    tipo->addWidget(new QLabel(QStringLiteral("Tipo Concurso"), panelCabrillo_));
    catConcurso_ = new QComboBox(panelCabrillo_);
    catConcurso_->setObjectName(QStringLiteral("CatConcurso"));
    catConcurso_->setMinimumWidth(170);
    tipo->addWidget(catConcurso_);
    auto *hint = new QLabel(QStringLiteral("Seleccione el Tipo de Concurso con arreglo a la lista desplegable. Si no "
                                           "está en la lista seleccione OTRO."),
                            panelCabrillo_);
    hint->setObjectName(QStringLiteral("Label69"));
    hint->setWordWrap(true);
    tipo->addWidget(hint, 1);
    pc->addLayout(tipo);
    connect(catConcurso_, &QComboBox::activated, this, &Cabrillo::eligeTipo);

    const auto combo = [this](const char *nombre, const char *rotulo, QLabel *&etiqueta) {
        auto *c = new QComboBox(panelCabrillo_);
        c->setObjectName(QLatin1String(nombre));
        etiqueta = new QLabel(QString::fromUtf8(rotulo), panelCabrillo_);
        etiqueta->setObjectName(QStringLiteral("L") + QLatin1String(nombre).mid(3));
        return c;
    };
    auto *cats = new QGridLayout;
    categoria_ = combo("Categoria", "Categoría", lCategoria_);
    lCategoria_->setObjectName(QStringLiteral("LCategoria"));
    overlay_ = combo("CatOverlay", "Overlay", lOverlay_);
    banda_ = combo("CatBanda", "Banda", lBanda_);
    potencia_ = combo("CatPotencia", "Potencia", lPotencia_);
    modo_ = combo("CatModo", "Modo", lModo_);
    asistido_ = combo("CatAsistido", "Asistido", lAsistido_);
    estacion_ = combo("CatEstacion", "Tipo Estación", lEstacion_);
    tx_ = combo("CatTx", "Transmisores", lTx_);
    time_ = combo("CatTime", "Time", lTime_);
    const std::pair<QLabel *, QComboBox *> fila1[] = {
        {lCategoria_, categoria_}, {lOverlay_, overlay_}, {lBanda_, banda_}, {lPotencia_, potencia_}, {lModo_, modo_}};
    int k = 0;
    for (const auto &[l, c] : fila1) {
        cats->addWidget(l, 0, k);
        cats->addWidget(c, 1, k++);
    }
    // The free category takes the place of the row of lists.
    lOtro_ = new QLabel(QStringLiteral("Categoría"), panelCabrillo_);
    lOtro_->setObjectName(QStringLiteral("LOtroCategoria"));
    otroCategoria_ = new ui::CampoTexto(panelCabrillo_);
    otroCategoria_->setObjectName(QStringLiteral("OtroCategoria"));
    otroCategoria_->setMaxLength(64);
    otroCategoria_->setColoresFoco(false);
    connect(otroCategoria_, &ui::CampoTexto::focoPerdido, this, [this] {
        pintaFondo(otroCategoria_, Qt::white);
        otroCategoria_->setText(otroCategoria_->text().trimmed());
    });
    cats->addWidget(lOtro_, 0, 0);
    cats->addWidget(otroCategoria_, 1, 0, 1, 5);
    const std::pair<QLabel *, QComboBox *> fila2[] = {
        {lAsistido_, asistido_}, {lEstacion_, estacion_}, {lTx_, tx_}, {lTime_, time_}};
    k = 0;
    for (const auto &[l, c] : fila2) {
        cats->addWidget(l, 2, k);
        cats->addWidget(c, 3, k++);
    }
    pc->addLayout(cats);

    auto *off = new QGridLayout;
    lOffInicio_ = new QLabel(QStringLiteral("OffTime Inicio (aaaa-mm-dd hhmm)"), panelCabrillo_);
    lOffInicio_->setObjectName(QStringLiteral("LOffTimeInicio"));
    lOffFinal_ = new QLabel(QStringLiteral("OffTime Final (aaaa-mm-dd hhmm)"), panelCabrillo_);
    lOffFinal_->setObjectName(QStringLiteral("LOffTimeFinal"));
    off->addWidget(lOffInicio_, 0, 0);
    off->addWidget(lOffFinal_, 1, 0);
    const auto cajaColor = [this](const QString &nombre, bool recorta) {
        auto *c = new ui::CampoTexto(this);
        c->setObjectName(nombre);
        c->setColoresFoco(false);
        connect(c, &ui::CampoTexto::focoRecibido, this, [c] { pintaFondo(c, QColor(0, 255, 255)); });
        connect(c, &ui::CampoTexto::focoPerdido, this, [c, recorta] {
            pintaFondo(c, Qt::white);
            if (recorta)
                c->setText(c->text().trimmed());
        });
        return c;
    };
    for (int p = 0; p < 3; ++p) {
        offInicio_[size_t(p)] = cajaColor(QStringLiteral("CatOffTimeInicio%1").arg(p + 1), false);
        offFinal_[size_t(p)] = cajaColor(QStringLiteral("CatOffTimeFinal%1").arg(p + 1), false);
        // One character more than the form "yyyy-mm-dd hhmm": a text typed
        // past it reaches the off-time check whole and is refused there,
        // instead of being cut to a length that passes.
        for (auto *c : {offInicio_[size_t(p)], offFinal_[size_t(p)]}) {
            c->setMaxLength(16);
            c->setMayusculas(false);
        }
        off->addWidget(offInicio_[size_t(p)], 0, p + 1);
        off->addWidget(offFinal_[size_t(p)], 1, p + 1);
    }
    pc->addLayout(off);

    // The QSO: line template.
    plantilla_ = new QGroupBox(QStringLiteral("Configure las posiciones en la línea del QSO que corresponden a cada "
                                              "uno de los controles"),
                               panelCabrillo_);
    plantilla_->setObjectName(QStringLiteral("PlantillaCabrillo"));
    auto *pl = new QGridLayout(plantilla_);
    auto *enviar = new QGroupBox(QStringLiteral("Controles a ENVIAR"), plantilla_);
    enviar->setObjectName(QStringLiteral("ControlesAEnviar"));
    auto *recibir = new QGroupBox(QStringLiteral("Controles a RECIBIR"), plantilla_);
    recibir->setObjectName(QStringLiteral("ControlesARecibir"));
    auto *colsEnv = new QGroupBox(QStringLiteral("Posiciones en la línea del QSO de controles ENVIADOS"), plantilla_);
    colsEnv->setObjectName(QStringLiteral("ColumnasEnviar"));
    auto *colsRec = new QGroupBox(QStringLiteral("Posiciones en la línea del QSO de controles RECIBIDOS"), plantilla_);
    colsRec->setObjectName(QStringLiteral("SSFrame1"));
    auto *le = new QVBoxLayout(enviar), *lr = new QVBoxLayout(recibir);
    auto *lce = new QGridLayout(colsEnv), *lcr = new QGridLayout(colsRec);
    struct Nombres {
        const char *env, *rec, *rotEnv, *rotRec, *colEnv, *colRec, *labEnv, *labRec;
    };
    const Nombres nombres[kElementos] = {
        {nullptr, nullptr, nullptr, nullptr, "CMiIndicativo", "CSuIndicativo", "Posición de Mi Indicativo",
         "Posición de Su Indicativo"},
        {"CabrilloRstEnv", "CabrilloRstRec", "RST", "RST", "CMiRst", "CSuRst", "Posición de Mi RST",
         "Posición de Su RST"},
        {"CabrilloNumSerieEnv", "CabrilloNumSerieRec", "Núm. serie", "Núm. serie", "CMiNumero", "CSuNumero",
         "Posición de Mi Número Serie", "Posición de Su Número  serie"},
        {"CabrilloLiteralEnv", "CabrilloLiteralRec", "Letras, Provincias....", "Letras, Provincias.....",
         "CMisLetras", "CSusLetras", "Posición de Mis Letras, prov., etc.", "Posición de Sus Letras, prov., etc."},
        {"CabrilloLocatorEnv", "CabrilloLocatorRec", "Locator", "Locator", "CMiLocator", "CSuLocator",
         "Posición de Mi Locator", "Posición de Su Locator"},
    };
    for (int e = 0; e < kElementos; ++e) {
        const Nombres &n = nombres[e];
        colEnv_[size_t(e)] = cajaColor(QLatin1String(n.colEnv), true);
        colRec_[size_t(e)] = cajaColor(QLatin1String(n.colRec), true);
        lColEnv_[size_t(e)] = new QLabel(QString::fromUtf8(n.labEnv), colsEnv);
        lColRec_[size_t(e)] = new QLabel(QString::fromUtf8(n.labRec), colsRec);
        for (auto *c : {colEnv_[size_t(e)], colRec_[size_t(e)]}) {
            c->setMaxLength(3);
            c->setFixedWidth(48);
        }
        lce->addWidget(lColEnv_[size_t(e)], e, 0);
        lce->addWidget(colEnv_[size_t(e)], e, 1);
        lce->addWidget(new QLabel(QStringLiteral("en columna"), colsEnv), e, 2);
        lcr->addWidget(lColRec_[size_t(e)], e, 0);
        lcr->addWidget(colRec_[size_t(e)], e, 1);
        lcr->addWidget(new QLabel(QStringLiteral("en columna"), colsRec), e, 2);
        if (e == Llamada)
            continue;
        envia_[size_t(e)] = new QCheckBox(QString::fromUtf8(n.rotEnv), enviar);
        envia_[size_t(e)]->setObjectName(QLatin1String(n.env));
        recibe_[size_t(e)] = new QCheckBox(QString::fromUtf8(n.rotRec), recibir);
        recibe_[size_t(e)]->setObjectName(QLatin1String(n.rec));
        le->addWidget(envia_[size_t(e)]);
        lr->addWidget(recibe_[size_t(e)]);
        // The tick rule: the element's column box follows its tick.
        for (bool enviado : {true, false}) {
            QCheckBox *c = enviado ? envia_[size_t(e)] : recibe_[size_t(e)];
            ui::CampoTexto *caja = enviado ? colEnv_[size_t(e)] : colRec_[size_t(e)];
            QLabel *etiqueta = enviado ? lColEnv_[size_t(e)] : lColRec_[size_t(e)];
            caja->setEnabled(false);
            etiqueta->setEnabled(false);
            connect(c, &QCheckBox::toggled, this, [caja, etiqueta](bool on) {
                caja->setEnabled(on);
                etiqueta->setEnabled(on);
                if (!on)
                    caja->clear();
            });
        }
    }
    configuracion_ = new QPushButton(QStringLiteral("Configuracion Automática"), plantilla_);
    configuracion_->setObjectName(QStringLiteral("Configuracion"));
    connect(configuracion_, &QPushButton::clicked, this, &Cabrillo::ConfiguracionAutomatica);
    pl->addWidget(enviar, 0, 0);
    pl->addWidget(colsEnv, 0, 1);
    pl->addWidget(recibir, 1, 0);
    pl->addWidget(colsRec, 1, 1);
    auto *notas = new QVBoxLayout;
    for (const char *t : {"1.- Marque en CONTROLES A ENVIAR y en CONTROLES A RECIBIR los que las bases del concurso "
                          "establecen.",
                          "2.- Introduzca el número de la posición, en la línea del QSO del fichero cabrillo, de los "
                          "controles seleccionados con arreglo a lo establecido en la 'Plantilla cabrillo' del concurso.",
                          "3.- Si no conoce dicha plantilla, o si las bases del concurso no la han publicado, pulse el "
                          "botón de 'Configuración Automática' y el programa generará un fichero cabrillo de tipo "
                          "estándar.",
                          "Estos pasos no son necesarios en los concursos configurados por Kz40, solo en los "
                          "configurados por el USUARIO"}) {
        auto *l = new QLabel(QString::fromUtf8(t), plantilla_);
        l->setWordWrap(true);
        notas->addWidget(l);
    }
    notas->addWidget(configuracion_);
    pl->addLayout(notas, 0, 2, 2, 1);
    pl->setColumnStretch(2, 1);
    pc->addWidget(plantilla_);

    auto *botones = new QHBoxLayout;
    aceptar_ = new QPushButton(QStringLiteral("Aceptar  y grabar el fichero"), panelCabrillo_);
    aceptar_->setObjectName(QStringLiteral("AceptarCabrillo"));
    cancelar_ = new QPushButton(QStringLiteral("Cancelar y SALIR"), panelCabrillo_);
    cancelar_->setObjectName(QStringLiteral("CancelarCabrillo"));
    for (auto *b : {aceptar_, cancelar_})
        b->setAutoDefault(false);
    botones->addStretch();
    botones->addWidget(aceptar_);
    botones->addWidget(cancelar_);
    pc->addLayout(botones);
    connect(aceptar_, &QPushButton::clicked, this, &Cabrillo::GuardaResumenCabrillo);
    connect(cancelar_, &QPushButton::clicked, this, &Cabrillo::reject);
    // Closed from its frame, it leaves as Cancelar does while nothing is typed.
    ui::cierraComo(this, cancelar_, ui::Salida::Descarta);

    // The number-or-letters panel, in the place of PanelCabrillo.
    panelOpciones_ = new QGroupBox(this);
    panelOpciones_->setObjectName(QStringLiteral("PanelOpciones"));
    auto *po = new QVBoxLayout(panelOpciones_);
    for (const char *t : {"   En la configuración del concurso se ha establecido el enviar o recibir Número Serie y "
                          "Letras o Mátriculas. En algunos concursos (S. M. El Rey de España) unas estaciones "
                          "(extranjeras) pasan número de serie y otras (españolas) pasan matrícula de la provincia "
                          "pero no ambos controles a la vez.",
                          "   Por lo tanto, deberá especificar si la estación contactada pasa Número de Serie y Letras "
                          "o, por lo contrario, pasa: o Número de serie o Letras pero no ambos controles."}) {
        auto *l = new QLabel(QString::fromUtf8(t), panelOpciones_);
        l->setWordWrap(true);
        po->addWidget(l);
    }
    opcionNumero_ = new QRadioButton(QStringLiteral("Pasa: Número Serie y Letras"), panelOpciones_);
    opcionNumero_->setObjectName(QStringLiteral("OpcionNúmero"));
    opcionLetras_ = new QRadioButton(QStringLiteral("Pasa: o Número Serie o Letras"), panelOpciones_);
    opcionLetras_->setObjectName(QStringLiteral("OpcionLetras"));
    opcionLetras_->setChecked(true);
    aceptarOpcion_ = new QPushButton(QStringLiteral("Aceptar"), panelOpciones_);
    aceptarOpcion_->setObjectName(QStringLiteral("AceptarOpcion"));
    aceptarOpcion_->setAutoDefault(false);
    po->addWidget(opcionNumero_);
    po->addWidget(opcionLetras_);
    po->addWidget(aceptarOpcion_);
    po->addStretch();
    raiz->addWidget(panelOpciones_, 0, 0);
    connect(aceptarOpcion_, &QPushButton::clicked, this, &Cabrillo::aceptaOpcion);

    // The dialog keeps the size it opened at, centred, in every state: what
    // a contest type, the template or the number-or-letters panel hides keeps
    // its place, so that nothing shown later grows the dialog past the
    // screen. The off-time boxes show only for a WAEDC contest.
    std::vector<QWidget *> retenidos{panelCabrillo_, panelOpciones_, plantilla_, otroCategoria_, lOtro_};
    for (QComboBox *c : {categoria_, overlay_, banda_, potencia_, modo_, asistido_, estacion_, tx_, time_})
        retenidos.push_back(c);
    for (QLabel *l : {lCategoria_, lOverlay_, lBanda_, lPotencia_, lModo_, lAsistido_, lEstacion_, lTx_, lTime_})
        retenidos.push_back(l);
    if (definicion_[pConcurso].startsWith(QLatin1String("WAEDC"))) {
        retenidos.insert(retenidos.end(), {lOffInicio_, lOffFinal_});
        retenidos.insert(retenidos.end(), offInicio_.begin(), offInicio_.end());
        retenidos.insert(retenidos.end(), offFinal_.begin(), offFinal_.end());
    }
    for (QWidget *w : retenidos) {
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
    }

    // Enter and the arrows move from box to box in their order on the
    // dialog (the free category, the off-times, the sent columns, the
    // received ones), past the boxes hidden or disabled; from the last box
    // Enter goes nowhere. What is typed stays.
    QList<QWidget *> cajas{otroCategoria_};
    for (size_t p = 0; p < offInicio_.size(); ++p)
        cajas << offInicio_[p] << offFinal_[p];
    for (ui::CampoTexto *c : colEnv_)
        cajas << c;
    for (ui::CampoTexto *c : colRec_)
        cajas << c;
    auto *navegacion = new ui::NavegacionCampos(this);
    navegacion->setCampos(cajas);
    const auto usable = [cajas](int i) { return cajas[i]->isVisible() && cajas[i]->isEnabled(); };
    navegacion->siguiente = [cajas, usable](int i) {
        for (int j = i + 1; j < int(cajas.size()); ++j)
            if (usable(j))
                return j;
        return -1;
    };
    navegacion->anterior = [usable](int i) {
        for (int j = i - 1; j >= 0; --j)
            if (usable(j))
                return j;
        return -1;
    };

    plantilla_->setVisible(false);
    panelOpciones_->setVisible(false);
    muestra3(false);
    muestraOffTime(false);
    lOtro_->setVisible(false);
    otroCategoria_->setVisible(false);
}

void Cabrillo::muestra3(bool visible)
{
    for (QWidget *w : std::initializer_list<QWidget *>{asistido_, estacion_, tx_, time_, lAsistido_, lEstacion_, lTx_,
                                                       lTime_})
        w->setVisible(visible);
}

void Cabrillo::muestraOffTime(bool visible)
{
    lOffInicio_->setVisible(visible);
    lOffFinal_->setVisible(visible);
    for (int p = 0; p < 3; ++p) {
        offInicio_[size_t(p)]->setVisible(visible);
        offFinal_[size_t(p)]->setVisible(visible);
    }
}

void Cabrillo::muestra20(bool visible)
{
    for (QWidget *w : std::initializer_list<QWidget *>{categoria_, overlay_, banda_, potencia_, modo_, lCategoria_,
                                                       lOverlay_, lBanda_, lPotencia_, lModo_})
        w->setVisible(visible);
    lOtro_->setVisible(!visible);
    otroCategoria_->setVisible(!visible);
}

void Cabrillo::CargaComboCabrillo20()
{
    const Listas20 &l = ListasCabrillo20();
    llena(categoria_, l.categoria);
    llena(banda_, l.banda);
    llena(potencia_, l.potencia);
    llena(modo_, l.modo);
    llena(overlay_, l.overlay);
}

void Cabrillo::CargaComBoCabrillo30()
{
    muestra20(true);
    muestra3(true);
    muestraOffTime(NombreConcursoDefinido.startsWith(QLatin1String("WAEDC")));
    plantilla_->setVisible(true);
    const Listas30 &l = ListasCabrillo30();
    llena(categoria_, l.categoria);
    llena(banda_, l.banda);
    llena(potencia_, l.potencia);
    llena(modo_, l.modo);
    llena(estacion_, l.estacion);
    llena(tx_, l.tx);
    llena(overlay_, l.overlay);
    llena(time_, l.time);
    llena(asistido_, l.asistido);
}

void Cabrillo::eligeTipo(int fila)
{
    if (fila < 0 || fila >= catConcurso_->count())
        return;
    const QString t = catConcurso_->itemText(fila);
    if (EsCabrillo30(t)) {
        if (!Cargando)
            CargaComBoCabrillo30();
        return;
    }
    if (!Cargando)
        CargaComboCabrillo20();
    overlay_->clear();
    plantilla_->setVisible(true);
    muestra20(true);
    muestra3(false);
    muestraOffTime(false);
    bool modoNoAplicable = false;
    overlay_->addItems(OverlayDeTipo(t, &modoNoAplicable));
    if (modoNoAplicable)
        modo_->setCurrentIndex(0);
    if (t == QLatin1String("OTRO")) {
        muestra20(false);
        for (QComboBox *c : {categoria_, overlay_, banda_, potencia_, modo_})
            c->setCurrentIndex(c->count() > 0 ? 0 : -1);
        if (otroCategoria_->text().toUpper() == QLatin1String("NO APLICABLE"))
            otroCategoria_->clear();
    }
    overlay_->setCurrentIndex(0);
    catConcurso_->setFocus();
}

void Cabrillo::marca(QCheckBox *c, bool valor)
{
    c->setChecked(valor);
}

void Cabrillo::CargaResumenCabrillo()
{
    NombreConcursoDefinido = definicion_[pConcurso];
    std::optional<RegistroCabrillo> r;
    try {
        db::Database b = db::Database::open(rutaConcursos_, db::OpenMode::ReadOnly);
        r = LeeResumenCabrillo(b, numero_);
    } catch (const db::Error &e) {
        ui::mensaje(e.message(), QStringLiteral("ERROR"), ui::Icono::Error, ui::Botones::Aceptar,
                    ui::Respuesta::Aceptar, this);
    }
    const auto eligeFila = [this](int i) {
        catConcurso_->setCurrentIndex(i);
        if (i >= 0)
            eligeTipo(i);
    };
    if (!r) {
        eligeFila(0);
        MarcaControlesPorDefecto();
        return;
    }
    const bool v30 = EsCabrillo30(r->concurso);
    if (v30)
        CargaComBoCabrillo30();
    eligeFila(catConcurso_->findText(r->concurso, Qt::MatchExactly | Qt::MatchCaseSensitive));
    categoria_->setCurrentIndex(categoria_->count() > 0 ? 0 : -1);
    if (!r->categoria.isEmpty()) {
        const int i = categoria_->findText(r->categoria, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (i >= 0)
            categoria_->setCurrentIndex(i);
    }
    elige(overlay_, r->overlay);
    elige(banda_, r->banda);
    elige(potencia_, r->potencia);
    elige(modo_, r->modo);
    if (v30) {
        elige(asistido_, r->asistido);
        elige(tx_, r->tx);
        elige(time_, r->time);
        elige(estacion_, r->estacion.isEmpty() ? QStringLiteral("FIXED") : r->estacion);
    }
    marca(envia_[Rst], r->rstEnv);
    marca(envia_[Numero], r->numeralEnv);
    marca(envia_[Letras], r->letrasEnv);
    marca(envia_[Locator], r->locatorEnv);
    marca(recibe_[Rst], r->rstRec);
    marca(recibe_[Numero], r->numeralRec);
    marca(recibe_[Letras], r->letrasRec);
    marca(recibe_[Locator], r->locatorRec);
    if (!r->categoria.isEmpty())
        otroCategoria_->setText(r->categoria.left(64));
    const std::pair<ui::CampoTexto *, std::optional<int>> cols[] = {
        {colEnv_[Llamada], r->miIndicativo}, {colRec_[Llamada], r->suIndicativo}, {colEnv_[Rst], r->miRst},
        {colRec_[Rst], r->suRst},           {colEnv_[Numero], r->miNumero},      {colRec_[Numero], r->suNumero},
        {colEnv_[Letras], r->misLetras},    {colRec_[Letras], r->susLetras},     {colEnv_[Locator], r->miLocator},
        {colRec_[Locator], r->suLocator}};
    for (const auto &[caja, v] : cols)
        caja->setText(v ? QString::number(*v) : QString());
    if (v30) {
        for (size_t p = 0; p < 3; ++p) {
            offInicio_[p]->setText(r->offTimeInicio[p]);
            offFinal_[p]->setText(r->offTimeFinal[p]);
        }
        catConcurso_->setFocus();
    }
}

void Cabrillo::MarcaControlesPorDefecto()
{
    const auto alguno = [](const std::array<QCheckBox *, kElementos> &c) {
        for (int e = Rst; e < kElementos; ++e)
            if (c[size_t(e)]->isChecked())
                return true;
        return false;
    };
    if (!alguno(envia_)) {
        marca(envia_[Rst], true);
        if (definicion_.si(pEnviaNumeral))
            marca(envia_[Numero], true);
        if (definicion_.si(pEnviaLocator))
            marca(envia_[Locator], true);
        if (definicion_.si(pEnviaLetras))
            marca(envia_[Letras], true);
    }
    if (!alguno(recibe_)) {
        marca(recibe_[Rst], true);
        if (definicion_.si(pRecibeNumeral))
            marca(recibe_[Numero], true);
        if (definicion_.si(pRecibeLocator))
            marca(recibe_[Locator], true);
        if (definicion_.si(pRecibeLetras))
            marca(recibe_[Letras], true);
    }
    ConfiguracionAutomatica();
}

void Cabrillo::ConfiguracionAutomatica()
{
    if ((recibe_[Numero]->isChecked() && recibe_[Letras]->isChecked()) ||
        (envia_[Numero]->isChecked() && envia_[Letras]->isChecked())) {
        panelCabrillo_->setVisible(false);
        panelOpciones_->setVisible(true);
        return;
    }
    ColocaColumnas();
}

void Cabrillo::ColocaColumnas()
{
    std::array<bool, kElementos> env{true}, rec{true};
    for (int e = Rst; e < kElementos; ++e) {
        env[size_t(e)] = envia_[size_t(e)]->isChecked();
        rec[size_t(e)] = recibe_[size_t(e)]->isChecked();
    }
    const ColumnasLinea c = ColumnasAutomaticas(env, rec);
    for (int e = 0; e < kElementos; ++e) {
        colEnv_[size_t(e)]->setText(c.enviadas[size_t(e)] ? QString::number(*c.enviadas[size_t(e)]) : QString());
        colRec_[size_t(e)]->setText(c.recibidas[size_t(e)] ? QString::number(*c.recibidas[size_t(e)]) : QString());
    }
}

void Cabrillo::aceptaOpcion()
{
    const bool ambos = !opcionLetras_->isChecked();
    marca(envia_[Numero], ambos);
    marca(recibe_[Numero], ambos);
    panelCabrillo_->setVisible(true);
    panelOpciones_->setVisible(false);
    ColocaColumnas();
}

bool Cabrillo::avisa(const QString &texto, QWidget *foco)
{
    ui::mensaje(texto, QString(), ui::Icono::Ninguno, ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
    if (foco)
        foco->setFocus();
    return false;
}

bool Cabrillo::VerificaCabrillo()
{
    for (QComboBox *c : {catConcurso_, categoria_, overlay_, banda_, potencia_, modo_})
        if (c->currentIndex() < 0)
            return avisa(kEnBlanco, c);
    const bool otro = catConcurso_->currentText() == QLatin1String("OTRO");
    qso::AvisadorVentana avisos(this);
    const auto numero = [&avisos](ui::CampoTexto *caja) {
        QVariant v = caja->text();
        if (!qso::ValidaNumero(v, avisos)) {
            caja->setFocus();
            return false;
        }
        caja->setText(v.toString());
        return true;
    };
    if (otro) {
        if (otroCategoria_->text().isEmpty())
            return avisa(QStringLiteral("Deberá indicar alguna categoría"), otroCategoria_);
        const auto alguno = [](const std::array<QCheckBox *, kElementos> &c) {
            for (int e = Rst; e < kElementos; ++e)
                if (c[size_t(e)]->isChecked())
                    return true;
            return false;
        };
        if (!alguno(envia_))
            return avisa(QStringLiteral("Deberá indicar algún control a pasar o recibir"), envia_[Rst]);
        if (!alguno(recibe_))
            return avisa(QStringLiteral("Deberá indicar algún control a pasar o recibir"), recibe_[Rst]);
        for (const auto *lado : {&envia_, &recibe_})
            for (int e = Rst; e < kElementos; ++e) {
                if (!(*lado)[size_t(e)]->isChecked())
                    continue;
                ui::CampoTexto *caja = (lado == &envia_ ? colEnv_ : colRec_)[size_t(e)];
                if (caja->text().isEmpty())
                    return avisa(kDatoEnBlanco, caja);
                if (!numero(caja))
                    return false;
            }
        for (ui::CampoTexto *caja : {colRec_[Llamada], colEnv_[Llamada]}) {
            if (caja->text().isEmpty())
                return avisa(kDatoEnBlanco, caja);
            if (!numero(caja))
                return false;
        }
    }
    // A column the table cannot hold would fail the store: whole numbers 0 .. 200.
    for (const auto *cajas : {&colEnv_, &colRec_})
        for (ui::CampoTexto *caja : *cajas)
            if (!caja->text().trimmed().isEmpty() && !ColumnaValida(caja->text()))
                return avisa(QStringLiteral("La posición en la línea del QSO debe ser un número entero de 0 a 200"),
                             caja);
    if (LineaConColumnasDelOperador(catConcurso_->currentText(), definicion_[pConcurso]) && !columnasCaben())
        return false;
    // The off-times are checked whenever any of their boxes holds text.
    std::array<QString, 3> inicios, finales;
    bool alguno = false;
    for (size_t p = 0; p < 3; ++p) {
        inicios[p] = offInicio_[p]->text();
        finales[p] = offFinal_[p]->text();
        alguno = alguno || !inicios[p].isEmpty() || !finales[p].isEmpty();
    }
    if (alguno) {
        int periodo = 0;
        if (const auto f = VerificaOffTime(inicios, finales, &periodo))
            return avisa(f->mensaje, offTime(f->enFinal, periodo));
    }
    return true;
}

bool Cabrillo::columnasCaben()
{
    std::array<std::optional<int>, kElementos> enviadas, recibidas;
    std::array<bool, kElementos> enviados{true}, recibidos{true};
    for (int e = 0; e < kElementos; ++e) {
        enviadas[size_t(e)] = ColumnaValida(colEnv_[size_t(e)]->text());
        recibidas[size_t(e)] = ColumnaValida(colRec_[size_t(e)]->text());
        if (e != Llamada) {
            enviados[size_t(e)] = envia_[size_t(e)]->isChecked();
            recibidos[size_t(e)] = recibe_[size_t(e)]->isChecked();
        }
    }
    const auto fallo = VerificaColumnasLinea(enviadas, recibidas, enviados, recibidos);
    if (!fallo)
        return true;
    // The box named as its label names it ("posición de Mi RST").
    const auto nombre = [this](bool recibido, Elemento e) {
        QString n = (recibido ? lColRec_ : lColEnv_)[size_t(e)]->text().simplified();
        n[0] = n[0].toLower();
        return n;
    };
    const auto columna = [this](bool recibido, Elemento e) {
        return ColumnaValida(((recibido ? colRec_ : colEnv_)[size_t(e)])->text()).value_or(0);
    };
    const auto columnas = [&](bool recibido, Elemento e) {
        const int desde = columna(recibido, e);
        return QStringLiteral("columnas %1 a %2").arg(desde).arg(desde + kAnchosElemento[size_t(e)] - 1);
    };
    ui::CampoTexto *caja = (fallo->recibido ? colRec_ : colEnv_)[size_t(fallo->elemento)];
    QString texto;
    if (fallo->solapaCon) {
        const auto [otroRecibido, otro] = *fallo->solapaCon;
        texto = QStringLiteral("La %1 (%2) se solapa en la línea del QSO con la %3 (%4).")
                    .arg(nombre(fallo->recibido, fallo->elemento), columnas(fallo->recibido, fallo->elemento),
                         nombre(otroRecibido, otro), columnas(otroRecibido, otro));
    } else {
        texto = QStringLiteral("La %1 debe estar entre las columnas %2 y %3 de la línea del QSO.")
                    .arg(nombre(fallo->recibido, fallo->elemento))
                    .arg(kPrimeraColumnaOperador)
                    .arg(kAnchoLineaCabrillo - kAnchosElemento[size_t(fallo->elemento)] + 1);
        if (fallo->elemento == Llamada)
            texto += QStringLiteral(" Cada línea lleva los dos indicativos.");
    }
    return avisa(texto, caja);
}

RegistroCabrillo Cabrillo::reune() const
{
    RegistroCabrillo r;
    r.concurso = elegido(catConcurso_);
    r.categoria = r.concurso == QLatin1String("OTRO") ? otroCategoria_->text() : elegido(categoria_);
    r.overlay = elegido(overlay_);
    r.banda = elegido(banda_);
    r.potencia = elegido(potencia_);
    r.modo = elegido(modo_);
    r.asistido = elegido(asistido_);
    r.estacion = elegido(estacion_);
    r.tx = elegido(tx_);
    r.time = elegido(time_);
    r.rstEnv = envia_[Rst]->isChecked();
    r.numeralEnv = envia_[Numero]->isChecked();
    r.letrasEnv = envia_[Letras]->isChecked();
    r.locatorEnv = envia_[Locator]->isChecked();
    r.rstRec = recibe_[Rst]->isChecked();
    r.numeralRec = recibe_[Numero]->isChecked();
    r.letrasRec = recibe_[Letras]->isChecked();
    r.locatorRec = recibe_[Locator]->isChecked();
    for (size_t p = 0; p < 3; ++p) {
        r.offTimeInicio[p] = offInicio_[p]->text();
        r.offTimeFinal[p] = offFinal_[p]->text();
    }
    const auto col = [](const ui::CampoTexto *c) {
        return c->text().trimmed().isEmpty() ? std::nullopt : ColumnaValida(c->text());
    };
    r.miIndicativo = col(colEnv_[Llamada]);
    r.miRst = col(colEnv_[Rst]);
    r.miNumero = col(colEnv_[Numero]);
    r.misLetras = col(colEnv_[Letras]);
    r.miLocator = col(colEnv_[Locator]);
    r.suIndicativo = col(colRec_[Llamada]);
    r.suRst = col(colRec_[Rst]);
    r.suNumero = col(colRec_[Numero]);
    r.susLetras = col(colRec_[Letras]);
    r.suLocator = col(colRec_[Locator]);
    return r;
}

void Cabrillo::GuardaResumenCabrillo()
{
    if (!VerificaCabrillo())
        return;
    try {
        db::Database b = db::Database::open(rutaConcursos_);
        contestout::GuardaResumenCabrillo(b, numero_, reune());
    } catch (const db::Error &e) {
        ui::mensaje(QStringLiteral("No se han podido grabar los datos del formato Cabrillo:\r\n") + e.message(),
                    QStringLiteral("ERROR"), ui::Icono::Error, ui::Botones::Aceptar, ui::Respuesta::Aceptar, this);
        return;
    }
    accept();
}

} // namespace contestout
