#pragma once

#include <QStringList>
#include <QWidget>

#include "platform/automation/object.h"

// Records the events an element raises, by name.
class RecordingSink : public automation::EventSink {
public:
    void OnEvent(automation::Object&, const QString& event, std::span<automation::Variant>) override
    {
        events << event;
    }
    QStringList events;
};

// A host window of a known size for elements under test.
inline QWidget* MakeHost()
{
    auto* host = new QWidget;
    host->resize(400, 300);
    return host;
}
