// The label designers as the operator reaches them on a real screen
// (Imprimir ETIQUETAS QSL or DIRECCIONES, USUARIO, Ir a Diseño Etiqueta),
// each shipped layout opened from the designer's list: every placed item's
// box lies inside the virtual label and apart from every other. The same
// layout, made active by opening it, is then printed from the label dialog
// through a PDF print queue with data as long as the designer's samples:
// every printed word lies inside its label and apart from every other.
// With $KZ40_CAPTURAS set, the screens and the printed pages are kept there.

#include "app/tests/VentanasEnPantalla.h"

#include "labeldesign/DisenadorEtiquetas.h"
#include "labelstore/AlmacenEtiquetas.h"
#include "labelstore/DisenoEtiqueta.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "platform/print/ImpresoraSistema.h"
#include "platform/ui/Mensajes.h"

namespace {

using etiquetas::ClaseEtiqueta;
using pantalla::VentanasEnPantalla;

// A word of the printed page and its box, in points from the page's corner.
struct Palabra {
    QString texto;
    QRectF caja;
};

// The words pdftotext finds on the first page of `pdf`, with their boxes.
std::vector<Palabra> palabrasImpresas(const QString &pdf, QString *error)
{
    const QString programa = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (programa.isEmpty()) {
        *error = QStringLiteral("pdftotext (poppler-utils) no está instalado");
        return {};
    }
    QProcess p;
    p.start(programa, {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                       QStringLiteral("1"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        *error = QString::fromLocal8Bit(p.readAllStandardError());
        return {};
    }
    static const QRegularExpression palabra(QStringLiteral(
        R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re"));
    std::vector<Palabra> out;
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    for (auto m = palabra.globalMatch(html); m.hasNext();) {
        const QRegularExpressionMatch w = m.next();
        out.push_back({w.captured(5), QRectF(QPointF(w.captured(1).toDouble(), w.captured(2).toDouble()),
                                             QPointF(w.captured(3).toDouble(), w.captured(4).toDouble()))});
    }
    return out;
}

// What lies outside every one of `zonas` or over another: `cajas` named by
// `nombres`. Boxes that only touch (a shared edge, within `tolerancia`) are apart.
QStringList faltasDeColocacion(const std::vector<QRectF> &cajas, const QStringList &nombres,
                               const std::vector<QRectF> &zonas, double tolerancia)
{
    QStringList faltas;
    for (size_t i = 0; i < cajas.size(); ++i) {
        bool dentro = false;
        for (const QRectF &z : zonas)
            dentro = dentro || z.adjusted(-tolerancia, -tolerancia, tolerancia, tolerancia).contains(cajas[i]);
        if (!dentro)
            faltas << QStringLiteral("\"%1\" sale de la etiqueta").arg(nombres[int(i)]);
        for (size_t j = i + 1; j < cajas.size(); ++j) {
            const QRectF x = cajas[i].intersected(cajas[j]);
            if (x.width() > tolerancia && x.height() > tolerancia)
                faltas << QStringLiteral("\"%1\" pisa \"%2\"").arg(nombres[int(i)], nombres[int(j)]);
        }
    }
    return faltas;
}

// The placed items of a designer: inside the virtual label and apart.
QStringList faltasEnPantalla(etiquetas::DisenadorEtiquetas *d)
{
    QWidget *etiqueta = d->findChild<QWidget *>(QStringLiteral("Picture1"));
    std::vector<QRectF> cajas;
    QStringList nombres;
    for (int g = 0; g < d->modelo().grupos(); ++g)
        for (int i = 0; i < d->modelo().cantidad(g); ++i)
            if (QLabel *l = d->item(g, i); l->isVisible()) {
                // Pixels: a box ends where the next pixel begins.
                cajas.push_back(QRectF(l->geometry().topLeft(), QSizeF(l->geometry().size())));
                nombres << l->text();
            }
    return faltasDeColocacion(cajas, nombres, {QRectF(QPointF(0, 0), QSizeF(etiqueta->size()))}, 0);
}

QString nombreFichero(const QString &t)
{
    QString n = t;
    return n.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
}

class Etiquetas : public VentanasEnPantalla {
protected:
    // The queues hold one label's worth of data as long as the samples:
    // one QSO, five of one station for the several-QSO label, one address.
    Etiquetas()
    {
        // A print that fails is not tried again: the test fails instead of looping.
        ui::instalaRespondedor([](const ui::Aviso &a) {
            return a.botones == ui::Botones::ReintentarCancelar ? ui::Respuesta::Cancelar : a.defecto;
        });
        db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
        for (int i = 0; i < 5; ++i)
            libro.execute(QStringLiteral("INSERT INTO DatosEtiquetasQsl (DatoQso, DatoFecha, DatoHora, DatoRst, "
                                         "DatoBanda, DatoModo, DatoConcurso, DatoLiteralEnviado, DatoManager) "
                                         "VALUES ('XX1/YY1YYY', '00-00-00', '00:00', '599', '1.296', 'PACKET', ?, "
                                         "'XXXX', 'XX1XXX')"),
                          {QString(27, QLatin1Char('X'))});
        libro.execute(QStringLiteral("INSERT INTO DatosDirecciones (Nombre, Direccion, Poblacion, Provincia, Pais) "
                                     "VALUES (?, ?, ?, ?, ?)"),
                      {QStringLiteral("OperadorXXXXXXXXXXXXXXXXXXXXXXX"),
                       QStringLiteral("Dirección-Apartado PostalXXXXXXXXXX"),
                       QStringLiteral("Código Postal-PoblaciónXXXXXXXXX"), QStringLiteral("ProvinciaXXXXXXXXXXX"),
                       QStringLiteral("PaísXXXXXXXXXXXX")});
    }
    ~Etiquetas() override
    {
        impresion::fijaFuenteImpresora([](QPrinter::PrinterMode) { return std::unique_ptr<QPrinter>(); });
        ui::instalaRespondedor([](const ui::Aviso &a) { return a.defecto; });
    }

    // Runs `dentro` on the designer that `disenar` opens (modal), which it closes.
    static bool conDisenador(QPushButton *disenar, const std::function<void(etiquetas::DisenadorEtiquetas *)> &dentro)
    {
        const auto quieto = [&](etiquetas::DisenadorEtiquetas *d) {
            pruebas::esperaVentanaQuieta(d);
            dentro(d);
        };
        return compuesto::conModal<etiquetas::DisenadorEtiquetas>(disenar, [disenar] { disenar->click(); }, quieto);
    }

    // The printer is a PDF file of the layout's sheet whose unprintable
    // margin is the one the printing allows for: a label prints where the
    // sheet has it.
    static void imprimeEn(const QString &pdf, const etiquetas::GeometriaTwips &g)
    {
        impresion::fijaFuenteImpresora([pdf, g](QPrinter::PrinterMode modo) {
            auto p = std::make_unique<QPrinter>(modo);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(pdf);
            p->setPageSize(QPageSize(QSizeF(g.anchoHoja / 56.7, g.altoHoja / 56.7), QPageSize::Millimeter));
            const double margen = 172 / 20.0;
            p->setPageMargins(QMarginsF(margen, margen, margen, margen), QPageLayout::Point);
            return p;
        });
    }
};

struct Caso {
    ClaseEtiqueta clase;
    const char *parametro;   // the menu option's
};

TEST_F(Etiquetas, LasEtiquetasDeFabricaCabenEnPantallaYEnPapel)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    const QString capturas = QString::fromLocal8Bit(qgetenv("KZ40_CAPTURAS"));
    arranca();
    QTemporaryDir tmp;
    const Caso casos[] = {{ClaseEtiqueta::Qsl, "QSL"}, {ClaseEtiqueta::VariosQso, "QSL"},
                          {ClaseEtiqueta::Direcciones, "DIRECCIONES"}};
    for (const Caso &c : casos) {
        db::Database libro = db::Database::open(sesion.rutas.RutaLibro);
        etiquetas::AlmacenEtiquetas almacen(libro, c.clase);
        const QStringList disenos = almacen.lista();
        ASSERT_FALSE(disenos.isEmpty());
        EXPECT_TRUE(conModalDelMenu(QStringLiteral("imetiqsl"), QLatin1String(c.parametro), [&](QWidget *imp) {
            imp->findChild<QPushButton *>(QStringLiteral("Picture1"))->click();   // USUARIO
            if (c.clase == ClaseEtiqueta::VariosQso)
                imp->findChild<QRadioButton *>(QStringLiteral("VariosQsoEtiqueta"))->click();
            // The note printed as long as note 1's sample.
            if (c.clase != ClaseEtiqueta::Direcciones)
                imp->findChild<QLineEdit *>(QStringLiteral("NotaQsl"))->setText(etiquetas::kNota1Cargada);
            for (const QString &nombre : disenos) {
                SCOPED_TRACE(nombre.toStdString());
                const QString fichero = nombreFichero(nombre);
                auto *disenar = imp->findChild<QPushButton *>(QString::fromUtf8("DiseñarEtiqueta"));
                ASSERT_TRUE(disenar->isEnabled());
                QStringList faltas;
                EXPECT_TRUE(conDisenador(disenar, [&](etiquetas::DisenadorEtiquetas *d) {
                    d->findChild<QPushButton *>(QStringLiteral("Abrir"))->click();
                    auto *lista = d->findChild<QListWidget *>(QStringLiteral("ListaEtiquetas"));
                    const QList<QListWidgetItem *> fila = lista->findItems(nombre, Qt::MatchExactly);
                    if (fila.isEmpty()) {
                        faltas << QStringLiteral("no está en la lista");
                    } else {
                        lista->setCurrentItem(fila.front());
                        d->findChild<QPushButton *>(QStringLiteral("AceptarEtiqueta"))->click();
                    }
                    faltas << pantalla::revisa(d, d->objectName() + QLatin1Char('-') + fichero);
                    faltas << faltasEnPantalla(d);
                    d->findChild<QPushButton *>(QStringLiteral("Cerrar"))->click();
                }));
                EXPECT_TRUE(faltas.isEmpty()) << "en pantalla:\n" << faltas.join(QLatin1Char('\n')).toStdString();

                // The layout opened is the active one: the dialog prints it.
                EXPECT_EQ(imp->findChild<QLabel *>(QStringLiteral("NombreEtiqueta"))->text().toStdString(),
                          nombre.toStdString());
                const etiquetas::DisenoEtiqueta diseno = *almacen.lee(nombre);
                const etiquetas::GeometriaTwips g = etiquetas::enTwips(diseno.geometria);
                const QString pdf = tmp.filePath(fichero + QStringLiteral(".pdf"));
                imprimeEn(pdf, g);
                imp->findChild<QPushButton *>(QStringLiteral("Imprimir"))->click();
                imp->findChild<QPushButton *>(QStringLiteral("ImprimirUsuario"))->click();
                imp->findChild<QPushButton *>(QStringLiteral("CerrarPaginas"))->click();
                ASSERT_TRUE(QFileInfo::exists(pdf));
                QString error;
                const std::vector<Palabra> palabras = palabrasImpresas(pdf, &error);
                ASSERT_TRUE(error.isEmpty()) << error.toStdString();
                EXPECT_FALSE(palabras.empty());
                std::vector<QRectF> cajas;
                QStringList textos;
                for (const Palabra &p : palabras) {
                    cajas.push_back(p.caja);
                    textos << p.texto;
                }
                // The labels of the sheet, in points.
                std::vector<QRectF> etiquetasHoja;
                for (int f = 0; f < diseno.geometria.filas; ++f)
                    for (int col = 0; col < diseno.geometria.columnas; ++col)
                        etiquetasHoja.push_back(QRectF((g.margenIzquierdo + col * g.anchoEtiqueta) / 20,
                                                       (g.margenSuperior + f * g.altoEtiqueta) / 20,
                                                       g.anchoEtiqueta / 20, g.altoEtiqueta / 20));
                const QStringList enPapelFaltas = faltasDeColocacion(cajas, textos, etiquetasHoja, 0.05);
                EXPECT_TRUE(enPapelFaltas.isEmpty())
                    << "en papel:\n" << enPapelFaltas.join(QLatin1Char('\n')).toStdString();
                if (!capturas.isEmpty() && !pdftoppm.isEmpty())
                    QProcess::execute(pdftoppm, {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
                                                 QStringLiteral("-singlefile"), pdf,
                                                 QDir(capturas).filePath(QStringLiteral("papel-") + fichero)});
            }
            imp->findChild<QPushButton *>(QStringLiteral("Salir"))->click();
        }));
    }
}

} // namespace
