#include "logbook/ConsultaLibro.h"

#include "qso/Avisador.h"
#include "qso/ContextoRegistro.h"
#include "qso/RegistroQso.h"
#include "qso/Validaciones.h"

#include "platform/db/Database.h"
#include "platform/db/Like.h"

namespace logbook {

namespace {

const QString kTabla = QStringLiteral("LibroGuardia");

bool empiezaConDigito(const QString &s) { return !s.isEmpty() && s.at(0).isDigit() && s.at(0).unicode() < 128; }

} // namespace

bool NormalizaHoraConsulta(QVariant &hora, qso::Avisador &avisos)
{
    const QString texto = qso::Texto(hora);
    if (texto.trimmed().isEmpty())
        return true;   // a blank box sets no criterion
    if (empiezaConDigito(texto))
        return qso::ValidaHora(hora, avisos);
    const QChar signo = texto.at(0);
    if (signo == QLatin1Char('<') || signo == QLatin1Char('>')) {
        QVariant resto = texto.mid(1);
        // "<>" and a sign with nothing after it are no time either.
        if (qso::Texto(resto).isEmpty() || !empiezaConDigito(qso::Texto(resto))) {
            QVariant malo = texto;   // ValidaHora gives its own message
            qso::ValidaHora(malo, avisos);
            return false;
        }
        if (!qso::ValidaHora(resto, avisos))
            return false;
        hora = QString(signo) + qso::Texto(resto);
        return true;
    }
    avisos.mensaje(ui::Aviso{
        QStringLiteral("En consulta solo se puede emplear los signos '>'(MAYOR) ó '<' (MENOR) para la hora"),
        QString(), ui::Icono::Ninguno});
    return false;
}

ResultadoConsulta EjecutaConsultaLibro(qso::ContextoRegistro &contexto, qso::Avisador &avisos,
                                       SeleccionLibro &seleccion, int &caja)
{
    qso::CamposRegistro &campos = contexto.campos;
    for (int o = 34; o <= 43; ++o)
        campos[size_t(o)] = QString();
    if (!NormalizaHoraConsulta(campos[qso::campo::HoraQso], avisos)) {
        caja = qso::campo::HoraQso;
        return ResultadoConsulta::Rechazada;
    }
    qso::ConsultaEjemplo consulta;
    int indice = 0;
    qso::FalloConsulta fallo = qso::FalloConsulta::Ninguno;
    if (!qso::ConstruyeConsulta(kTabla, contexto.definicionLibroGuardia, campos, consulta, indice, avisos,
                                &fallo)) {
        if (fallo == qso::FalloConsulta::Formato)
            avisos.mensaje(ui::Aviso{QStringLiteral("Error en formato numérico o fecha"), QString(),
                                     ui::Icono::Ninguno});
        caja = qso::CajaDeOrdinal(indice);
        if (caja < 0)
            caja = qso::campo::Indicativo;
        return ResultadoConsulta::Rechazada;
    }
    seleccion.consulta = consulta;
    seleccion.valida = true;
    contexto.consultaLibro = contexto.baseLibro->openDynaset(kTabla, consulta.donde.sql, consulta.donde.params,
                                                             db::quoteIdent(QStringLiteral("NumeroQso")));
    return contexto.consultaLibro.eof() ? ResultadoConsulta::SinQsos : ResultadoConsulta::ConQsos;
}

bool OrdenaConsultaLibro(qso::ContextoRegistro &contexto, const SeleccionLibro &seleccion, const QString &campo)
{
    if (!seleccion.valida)
        return false;
    QString nombre;
    for (const db::FieldInfo &f : contexto.definicionLibroGuardia)
        if (f.name.compare(campo, Qt::CaseInsensitive) == 0)
            nombre = f.name;
    if (nombre.isEmpty())
        return false;
    QString orden = db::quoteIdent(nombre);
    if (nombre != QLatin1String("NumeroQso"))
        orden += QStringLiteral(", ") + db::quoteIdent(QStringLiteral("NumeroQso"));
    db::Recordset nueva = contexto.baseLibro->openDynaset(kTabla, seleccion.consulta.donde.sql,
                                                          seleccion.consulta.donde.params, orden);
    if (nueva.eof())
        return false;
    contexto.consultaLibro = std::move(nueva);
    return true;
}

} // namespace logbook
