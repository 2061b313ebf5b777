#pragma once
// The one routine through which every message box of the program is shown.
// Tests install a responder that answers and records each box, so nothing
// blocks on a modal dialog.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QWidget;

namespace ui {

enum class Icono { Ninguno, Informacion, Advertencia, Error, Pregunta };
enum class Botones { Aceptar, AceptarCancelar, SiNo, SiNoCancelar, ReintentarCancelar };
enum class Respuesta { Aceptar, Cancelar, Si, No, Reintentar };

struct Aviso {
    QString texto;
    QString titulo;
    Icono icono = Icono::Informacion;
    Botones botones = Botones::Aceptar;
    Respuesta defecto = Respuesta::Aceptar;
};

// Shows a message box and gives the operator's answer.
Respuesta mensaje(const Aviso &aviso, QWidget *padre = nullptr);
Respuesta mensaje(const QString &texto, const QString &titulo, Icono icono = Icono::Informacion,
                  Botones botones = Botones::Aceptar, Respuesta defecto = Respuesta::Aceptar,
                  QWidget *padre = nullptr);
// Yes/No question with No as the default answer (deletions and other risky steps).
bool pregunta(const QString &texto, const QString &titulo, QWidget *padre = nullptr);

// Whether one of the database files `ficheros` that the window `ventana`
// reads and stores into is noted damaged in this run (db::danoAnotado): the
// window then says so as it opens, in the one wording of a damaged file, and
// does not open, so that it offers nothing it cannot store.
bool ventanaSobreFicheroDanado(const QString &ventana, const QStringList &ficheros, QWidget *padre = nullptr);

// Sounds the system beep.
void pitido();

// ---- for tests
using Respondedor = std::function<Respuesta(const Aviso &)>;
// Installs a responder (nullptr restores the real boxes). Without an explicit
// responder, a test answers every box with its default button.
void instalaRespondedor(Respondedor r);
// Every box shown since the last clear.
const std::vector<Aviso> &avisosMostrados();
void borraAvisos();
int pitidos();
void borraPitidos();
// Answers the next boxes, in order, with these responses; then the default.
void respondeEnOrden(std::vector<Respuesta> respuestas);

} // namespace ui
