#pragma once
// Told the user's answer to the device's tracking-permission prompt (one of four calls).
class TrackingPermissionListener {
public:
    virtual ~TrackingPermissionListener() = default;
    virtual void TrackingPermissionNotDetermined() = 0;
    virtual void TrackingPermissionRestricted() = 0;
    virtual void TrackingPermissionDenied() = 0;
    virtual void TrackingPermissionAuthorized() = 0;
};

enum class TrackingPermission { NotDetermined, Restricted, Denied, Authorized };
