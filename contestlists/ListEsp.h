#pragma once
// "Estaciones Especiales": the special stations of the contest shown in the
// contest editor, one rule per row, edited on a copy of the editor's lists.

#include "contestlists/ListasConcurso.h"
#include "contestlists/ReglasListas.h"
#include "contestlists/RejillaListas.h"

namespace db { class Database; }

namespace contestlists {

class ListEsp : public RejillaListas {
    Q_OBJECT
public:
    // `editor` receives the special stations only on "Aceptar  y Salir".
    // `concursos` sizes the columns; `bandas` are the log book's captions
    // with the contest's band flags.
    ListEsp(ListasConcurso &editor, bool soloConsulta, db::Database *concursos, std::vector<BandaConcurso> bandas,
            QWidget *parent = nullptr);

    enum { kFilas = 15 };
    const ListasConcurso &copia() const { return listas_; }

protected:
    QStringList valoresNuevos() const override;
    bool verificaFila() override;
    void salidaCelda(int columna, int fila) override;
    QString textoInformacion(int opcion) const override;
    void copiaEntrada() override;
    void copiaSalida() override;
    void ActivaBotonEntrada(bool activa) override;

private:
    FilaEspecial fila(int indice) const;
    void ponFila(int indice, const FilaEspecial &f);

    ListasConcurso &editor_;
    ListasConcurso listas_;
    std::vector<BandaConcurso> bandas_;
    QPushButton *confProv_ = nullptr;
};

} // namespace contestlists
