#pragma once
#include "notes/emissao/DisposicaoNota.h"
#include "notes/layout/PapelNota.h"
#include "platform/printing/report/ReportPage.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace tarvelune::notas {

class FormularioNota;

// The notes of a run before they go to the printer: each sheet drawn over
// the form of the layout editor (the fields' boxes faint, the texts that
// print on top, cut as they print), one sheet at a time. "Imprimir" accepts
// the dialog; "Salvar PDF" writes the whole run to a file; "Cancelar" gives up.
class frmPreviaNota : public QDialog {
    Q_OBJECT
public:
    // `marca` crosses every sheet (a cancelled note shown again).
    frmPreviaNota(const QList<FolhaNota>& folhas, const PapelNota& papel, const QString& titulo,
                  const QString& marca = QString(), QWidget* parent = nullptr);

    FormularioNota* gfxFormulario = nullptr;
    QLabel* lblFolha = nullptr;
    QPushButton* btnAnterior = nullptr;
    QPushButton* btnProxima = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnPdf = nullptr;
    QPushButton* btnCancelar = nullptr;

    int folhaAtual() const { return m_atual; }
    void mostrarFolha(int indice);
    // The texts drawn over the form for the current sheet.
    QStringList textosSobrepostos() const;
    // Writes the run as a PDF file; false (with the printer's error) when it failed.
    bool salvarPdf(const QString& caminho, QString& erro) const;

public slots:
    void btnPdf_Click();

private:
    QList<FolhaNota> m_folhas;
    PapelNota m_papel;
    QString m_titulo;
    QString m_marca;
    LaidOutReport m_paginas;
    int m_atual = -1;
};

} // namespace tarvelune::notas
