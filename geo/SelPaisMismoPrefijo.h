#pragma once
// Country choice for a callsign whose prefix several countries share. The
// choice is stored as a Prefijos row for the whole callsign, so the question
// comes once per callsign.

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

namespace geo {

class SelPaisMismoPrefijo : public QDialog {
    Q_OBJECT
public:
    // `prefijoBuscado`: the callsign as typed; `dxccElegido`: the shared part.
    SelPaisMismoPrefijo(const QString &rutaPaises, const QString &prefijoBuscado, const QString &dxccElegido,
                        QWidget *parent = nullptr);

    void VerPaisesMismoPrefijo();
    void aceptar();

    QLabel *explicacion() const { return label1_; }
    QLabel *aviso() const { return label2_; }
    QListWidget *lista() const { return lista_; }
    const QStringList &prefijos() const { return listaPrefijos_; }
    const QString &dxccElegido() const { return dxccElegido_; }

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    QString rutaPaises_;
    QString prefijoBuscado_;
    QString dxccElegido_;
    QLabel *label1_ = nullptr;
    QLabel *label2_ = nullptr;
    QListWidget *lista_ = nullptr;
    QStringList listaPrefijos_;   // parallel to the list: the key of each country
};

} // namespace geo
