#include "infrastructure/services/support/support_failure.h"

#include "infrastructure/services/cloud/cloud_errors.h"
#include "infrastructure/services/support/support_exception.h"

void rethrowAsSupport(std::exception_ptr failure, const QString& timeoutText, const QString& otherText) {
    try {
        std::rethrow_exception(failure);
    } catch (const SupportException&) {
        throw;
    } catch (const CallableFunctionException& error) {
        throw SupportException(error.message());
    } catch (const CloudNotConfiguredException&) {
        // Nothing to do with the connection: telling the owner to check it
        // would send them after the wrong fault.
        throw SupportException(kSupportNoCloudText);
    } catch (const CloudTimeoutException&) {
        throw SupportException(timeoutText);
    } catch (...) {
        throw SupportException(otherText);
    }
}
