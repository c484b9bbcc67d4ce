#include "infrastructure/services/support/support_failure.h"

#include "infrastructure/services/cloud/cloud_errors.h"

SupportException asSupportFailure(std::exception_ptr failure, const QString& timeoutText, const QString& otherText) {
    try {
        std::rethrow_exception(failure);
    } catch (const SupportException& error) {
        return error;
    } catch (const CallableFunctionException& error) {
        return SupportException(error.message());
    } catch (const CloudNotConfiguredException&) {
        // Nothing to do with the connection: telling the owner to check it
        // would send them after the wrong fault.
        return SupportException(kSupportNoCloudText);
    } catch (const CloudTimeoutException&) {
        return SupportException(timeoutText);
    } catch (...) {
        return SupportException(otherText);
    }
}
