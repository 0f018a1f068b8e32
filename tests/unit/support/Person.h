// A person for the modal tests: the modal driver that plays a list of steps, one per turn, and
// stays installed for the test's scope.
#pragma once
#include "ui/ModalDriver.h"

#include <functional>
#include <vector>

class Person : public VmxModalDriver {
public:
    using Step = std::function<void(HWND modal)>;
    explicit Person(std::vector<Step> steps) : m_steps(std::move(steps)), m_old(VmxSetModalDriver(this)) {}
    ~Person() override { VmxSetModalDriver(m_old); }
    Person(const Person&) = delete;
    Person& operator=(const Person&) = delete;

    bool Act(HWND modal) override
    {
        if (m_next >= m_steps.size())
            return false;
        m_steps[m_next++](modal);
        return true;
    }
    size_t StepsTaken() const { return m_next; }

private:
    std::vector<Step> m_steps;
    size_t m_next = 0;
    VmxModalDriver* m_old;
};
