#pragma once

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// One small dialog with a text and a button that closes it, and the application ends when it
// is closed.
inline void BuildMinimalDialog(QDialog& dialog) {
    dialog.setWindowTitle(QStringLiteral("Minimal"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("A minimal dialog")));
    auto* close = new QPushButton(QStringLiteral("Close"));
    layout->addWidget(close);
    QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(&dialog, &QDialog::finished, qApp, &QCoreApplication::quit);
}
