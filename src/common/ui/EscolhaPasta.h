#pragma once
#include <QWidget>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QTreeView;

namespace tarvelune {

// Where a file goes: the drive list (Drive1, the mounted volumes and the
// home folder), the folder list of the chosen drive (Dir1) and the chosen
// folder (panCaminho). A drive that cannot be read is told as "Drive não
// acessível." and the folder stays as it was.
class EscolhaPasta : public QWidget {
    Q_OBJECT
public:
    explicit EscolhaPasta(QWidget* parent = nullptr);

    QComboBox* Drive1 = nullptr;
    QTreeView* Dir1 = nullptr;
    QLabel* panCaminho = nullptr;

    QString pastaEscolhida() const { return m_pasta; }
    void escolherPasta(const QString& pasta);

public slots:
    void Drive1_Change(int indice);

signals:
    // The chosen folder changed (a file list beside it shows its files).
    void pastaMudou(const QString& pasta);

private:
    QFileSystemModel* m_pastas = nullptr;
    QString m_pasta;
};

} // namespace tarvelune
