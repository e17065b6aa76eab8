#include "BaseViewModel.h"

#include <QMetaProperty>

BaseViewModel::BaseViewModel(QObject* parent)
    : QObject(parent)
    , m_title(QStringLiteral(""))
{
}

void BaseViewModel::OnPropertyChanged(const char* name)
{
    const QMetaObject* meta = metaObject();
    if (!name) {
        emit PropertyChanged(QString());
        for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (property.hasNotifySignal())
                property.notifySignal().invoke(this, Qt::DirectConnection);
        }
        return;
    }
    emit PropertyChanged(QString::fromLatin1(name));
    const int index = meta->indexOfProperty(name);
    if (index >= 0) {
        const QMetaProperty property = meta->property(index);
        if (property.hasNotifySignal())
            property.notifySignal().invoke(this, Qt::DirectConnection);
    }
}
